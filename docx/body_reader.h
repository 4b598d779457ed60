#pragma once
// The fast path for locating: the plain text of each body paragraph of a document, read
// from the main document part alone and scanned without building a tree, with buffers
// kept from one document to the next.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "docx/body_scan.h"
#include "docx/package/expected.h"
#include "docx/package/package.h"
#include "docx/story_text.h"
#include "docx/xml/xml_part.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {

class BodyReader {
public:
    // Calls each(text) for every paragraph of the body in document order. On failure the
    // paragraphs given before it are to be disregarded: the document counts as unread.
    Expected<void> read(const std::filesystem::path& path,
                        const std::function<void(std::string_view)>& each);
    // The same for a package file already in memory.
    Expected<void> read_bytes(std::string bytes, const std::function<void(std::string_view)>& each);
    // The same over the caller's bytes, which are read in place.
    Expected<void> read_held(const std::string& bytes, const std::function<void(std::string_view)>& each);

private:
    Expected<void> read_package(const Package& package, const std::function<void(std::string_view)>& each);

    std::string file_;     // the whole package file
    std::string bytes_;    // the main part
    XmlScanner scanner_;
    BodyScan scan_;
    XmlPart part_;         // for parts in an encoding the scanner does not read
    StoryReader reader_;
    std::string text_;
};

}  // namespace kestrane::docx
