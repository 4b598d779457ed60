#pragma once
// Trees whose paths are longer than the system takes in one call (PATH_MAX, 4096 bytes
// on Linux): made, filled and read here relative to directory descriptors, on their own,
// so that the tests do not lean on the code they test.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrane::test {

// Creates base/names[0]/names[1]/... and gives the full path of each level, shallowest
// first.
std::vector<std::filesystem::path> make_deep_directories(const std::filesystem::path& base,
                                                         const std::vector<std::string>& names);

// Moves the file at `from` (a short path) to `to`, a path of any length.
void move_to_any_length(const std::filesystem::path& from, const std::filesystem::path& to);

// The whole content of a file at a path of any length.
std::string read_any_length(const std::filesystem::path& path);

// The names in a directory at a path of any length.
std::vector<std::string> list_any_length(const std::filesystem::path& directory);

// A tree below base deeper than the walk holds directories open for (70 levels) and with
// paths far past PATH_MAX (about 5,000 bytes at the bottom): a document at its top, one
// halfway down and one at the bottom, in walk order, each written by write_document at a
// short path first and then moved there.
std::vector<std::filesystem::path> make_deep_tree(const std::filesystem::path& base,
                                                  const std::function<void(const std::filesystem::path&)>& write_document);

// Removes a tree whatever its depth, giving back the owner's rights a test may have taken
// from its directories first.
void remove_tree(const std::filesystem::path& path);

}  // namespace kestrane::test
