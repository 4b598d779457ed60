// placeholder until the package reader lands
