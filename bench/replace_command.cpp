#include <iostream>

#include "bench/commands.h"

namespace kestrane::bench {

int replace_command(int, char**) {
    std::cerr << "replace: not built yet\n";
    return 2;
}

}  // namespace kestrane::bench
