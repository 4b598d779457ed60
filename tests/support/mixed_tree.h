#pragma once
// A folder of documents of every kind the actions meet at once, for comparing runs: .docx
// documents with and without hits in body, header and footer, of differing lengths, over
// several directory levels, among them .doc files and damaged packages.
#include <filesystem>
#include <map>
#include <string>

namespace kestrane::test {

// Writes `documents` documents below root. The texts hold "alpha", "beta" and "gamma".
void write_mixed_tree(const std::filesystem::path& root, int documents);

// Every file below root by its path relative to root: for a package, each entry's
// inflated bytes keyed "file|entry"; for anything else, the file's bytes.
std::map<std::string, std::string> tree_contents(const std::filesystem::path& root);

}  // namespace kestrane::test
