#include "docx/body_reader.h"

#include "docx/main_document.h"
#include "docx/package.h"

namespace kestrane::docx {

namespace {

class TextOnly : public StorySink {
public:
    TextOnly(std::string& text, const std::function<void(std::string_view)>& each) : text_(text), each_(each) {}

    void begin_paragraph(pugi::xml_node) override { text_.clear(); }
    void segment(pugi::xml_node, SegmentKind, std::string_view text) override { text_ += text; }
    void end_paragraph() override { each_(text_); }

private:
    std::string& text_;
    const std::function<void(std::string_view)>& each_;
};

}  // namespace

Expected<void> BodyReader::read(const std::filesystem::path& path,
                                const std::function<void(std::string_view)>& each) {
    auto package = Package::open(path);
    if (!package) return package.reason();
    if (auto loaded = load_main_document(*package, part_); !loaded) return loaded.reason();
    if (pugi::xml_node body = body_of(part_)) {
        TextOnly sink(text_, each);
        reader_.read(body, sink);
    }
    return {};
}

}  // namespace kestrane::docx
