#pragma once
// .doc fixtures made at test time: .docx documents the tests write, converted by the
// office suite, as a user's old documents would have been made.
#include <filesystem>
#include <vector>

namespace kestrane::test {

bool have_soffice();

// Converts each .docx into a .doc of the same stem in out; fails the test when the office
// does not. The office's profile is kept under the build's test cache between runs.
void convert_to_doc(const std::vector<std::filesystem::path>& docx, const std::filesystem::path& out);

}  // namespace kestrane::test
