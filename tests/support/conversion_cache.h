#pragma once
// What the office suite makes of an input, kept in the build's test cache under a key of
// everything the result depends on: the input's bytes and file name (a FILENAME field
// shows it), the format asked for and the office installed. Each input is converted once
// per build tree, by whichever test process asks first; the others wait for it and copy.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrane::test {

// Converts every input into the given folder, each as a file of the input's stem with the
// given extension. The list it is handed holds only inputs not converted before.
using Converter = std::function<void(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& out)>;

// Places each file's conversion in out (as STEM + extension), converting through convert
// only what the cache below root does not hold yet. context is the rest of the key: the
// format asked for and the office's identity.
void convert_through_cache(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out,
                           const std::string& extension, const std::string& context, const std::filesystem::path& root,
                           const Converter& convert);

}  // namespace kestrane::test
