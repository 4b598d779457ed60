#pragma once
// Small .docx packages written by the tests, each showing one rule.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kestrane::test {

// A path as libzip takes a file name: the native bytes; on Windows UTF-8.
inline std::string zip_name(const std::filesystem::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Writes a zip archive holding the given entries (name, bytes), in the order given.
void write_zip(const std::filesystem::path& target,
               const std::vector<std::pair<std::string, std::string>>& entries);

// The WordprocessingML namespace, for building fixture XML.
inline constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

struct DocxParts {
    std::string body;          // the inner XML of w:body (paragraphs, tables, w:sectPr)
    std::string header;        // inner XML of header1.xml's w:hdr, or empty for none
    std::string footer;        // inner XML of footer1.xml's w:ftr, or empty for none
    // Further parts: name -> whole XML; related from the document with the given type.
    std::map<std::string, std::string> extra_parts;
};

// A minimal valid package: content types, package relationships pointing at
// word/document.xml, and, when given, header1.xml and footer1.xml referenced from the
// body's final w:sectPr as default header and footer (rIdH1 and rIdF1) unless the body
// brings its own w:sectPr.
void write_docx(const std::filesystem::path& target, const DocxParts& parts);
// The same with word/settings.xml, related from the document, holding `settings` as the
// inner XML of its w:settings.
void write_docx(const std::filesystem::path& target, const DocxParts& parts, const std::string& settings);

// One paragraph with one run of plain text.
std::string para(const std::string& text);

}  // namespace kestrane::test
