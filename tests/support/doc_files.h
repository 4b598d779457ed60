#pragma once
// The .doc files the tests read through: the fixtures' and those of the real corpus
// beside the project, when it is there.
#include <filesystem>
#include <string_view>
#include <vector>

namespace kestrane::test {

// The files directly in `folder` whose names end in `extension` (".doc"), in name order;
// none when there is no such folder.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder, std::string_view extension);

// The .doc files of the fixtures (tests/worddoc/fixtures), then those of the real corpus.
std::vector<std::filesystem::path> doc_files();

}  // namespace kestrane::test
