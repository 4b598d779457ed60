#pragma once
// Reading back what replacement made of a document: the paragraph texts of a story through
// our own reader, and a part's raw XML.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::test {

// Paragraph texts of the part's story (w:body for the main part "word/document.xml",
// else the part's root). Fails the test when the document does not read.
std::vector<std::string> story_texts(const std::filesystem::path& docx, const std::string& part);
std::string part_xml(const std::filesystem::path& docx, const std::string& part);

// What an action left in the window: the pane and the notices.
struct ActionResult {
    std::string pane;
    std::vector<std::string> notices;
};
using ReplaceResult = ActionResult;

// Runs the window's replacement (built-in engine, with as many instances at once as
// given, else one per core) over every document below dir, all documents taken.
ReplaceResult run_replace(const std::filesystem::path& dir, const std::string& find,
                          const std::string& replacement,
                          const std::string& mode = "替换页眉、页脚和正文",
                          std::optional<int> instances = std::nullopt);

// Runs the window's locating over every document below dir with the locate field given.
ActionResult run_locate(const std::filesystem::path& dir, const std::string& field);

}  // namespace kestrane::test
