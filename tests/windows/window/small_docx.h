#pragma once
// A small .docx package of body paragraphs, written as a stored (uncompressed) zip
// archive, for the window's tests of locating and built-in replacement.
#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::test {

// The paragraphs are UTF-8 plain text.
void write_small_docx(const std::filesystem::path& target, const std::vector<std::string>& paragraphs);

}  // namespace kestrane::test
