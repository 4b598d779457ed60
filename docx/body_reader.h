#pragma once
// The fast path for locating: the plain text of each body paragraph of a document, read
// from the main document part alone, with buffers kept from one document to the next.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "docx/expected.h"
#include "docx/story_text.h"
#include "docx/xml_part.h"

namespace kestrane::docx {

class BodyReader {
public:
    // Calls each(text) for every paragraph of the body in document order. A failure is
    // reported before any paragraph is given.
    Expected<void> read(const std::filesystem::path& path,
                        const std::function<void(std::string_view)>& each);

private:
    XmlPart part_;
    StoryReader reader_;
    std::string text_;
};

}  // namespace kestrane::docx
