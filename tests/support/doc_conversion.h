#pragma once
// .doc fixtures made at test time: .docx documents the tests write, converted by the
// office suite, as a user's old documents would have been made.
#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::test {

bool have_soffice();

// Converts each .docx into a .doc of the same stem in out; fails the test when the office
// does not. The office's profile and every result are kept in the build's test cache, so
// each input is converted once per build tree (support/conversion_cache.h).
void convert_to_doc(const std::vector<std::filesystem::path>& docx, const std::filesystem::path& out);

// Converts each file into the office's format named by filter (e.g. "txt:Text (encoded):UTF8"),
// as a file of the same stem with the given extension in out.
void convert_with_office(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out,
                         const std::string& filter, const std::string& extension);

}  // namespace kestrane::test
