#include "docx/body_reader.h"

#include "docx/package_parts.h"
#include "docx/main_document.h"
#include "docx/package/package.h"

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
    auto package = Package::open(path, file_);
    if (!package) return package.reason();
    return read_package(*package, each);
}

Expected<void> BodyReader::read_bytes(std::string bytes, const std::function<void(std::string_view)>& each) {
    file_ = std::move(bytes);
    auto package = Package::open_bytes(file_);
    if (!package) return package.reason();
    return read_package(*package, each);
}

Expected<void> BodyReader::read_held(const std::string& bytes, const std::function<void(std::string_view)>& each) {
    auto package = Package::open_bytes(bytes);
    if (!package) return package.reason();
    return read_package(*package, each);
}

Expected<void> BodyReader::read_package(const Package& package, const std::function<void(std::string_view)>& each) {
    auto name = main_part_name(package);
    if (!name) return name.reason();
    if (auto read = package.read(*name, bytes_); !read) return read;

    TextOnly sink(text_, each);
    if (scannable(bytes_)) {
        scan_.reset(sink);
        if (auto scanned = scanner_.scan(bytes_, scan_, kMaxXmlDepth); !scanned) return scanned;
        if (!scan_.root_is_document()) return Reason::not_docx;
        return {};
    }
    // UTF-16 and other encodings go through the tree parser, which converts them.
    if (auto loaded = part_.load_bytes(std::move(bytes_)); !loaded) return loaded;
    if (!root_is_document(part_)) return Reason::not_docx;
    if (pugi::xml_node body = body_of(part_)) reader_.read(body, sink);
    return {};
}

}  // namespace kestrane::docx
