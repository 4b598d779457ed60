// The streaming scan of a main document part over any bytes, against the tree parser
// that replacing uses: it may not crash or read outside the text, and where both accept
// the part they must give the same paragraphs. The scan with paragraphs read whole and
// the scan element by element must accept alike and hand the sink the very same calls.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "docx/body_scan.h"
#include "docx/main_document.h"
#include "docx/paragraphs.h"
#include "docx/story_sink.h"
#include "docx/xml/xml_part.h"
#include "docx/xml/xml_scanner.h"

using namespace kestrane::docx;

namespace {

class Texts : public StorySink {
public:
    std::vector<std::string> texts;
    std::string calls;  // every call, in order
    void begin_paragraph(pugi::xml_node) override {
        texts.emplace_back();
        calls += '[';
    }
    void segment(pugi::xml_node, SegmentKind kind, std::string_view text) override {
        texts.back() += text;
        calls += char('0' + int(kind));
        calls += text;
        calls += '|';
    }
    void end_paragraph() override { calls += ']'; }
    void inline_element(pugi::xml_node, const QName& name, const AttributeLookup& attributes, bool in_run) override {
        calls += '<';
        calls += char('0' + int(name.ns));
        calls += name.local;
        calls += in_run ? 'r' : 'p';
        calls += attributes.find(Ns::w, "val");
        calls += '>';
    }
};

// BodyScan element by element: its offers of whole paragraphs are not passed on.
class ElementByElement : public ScanHandler {
public:
    explicit ElementByElement(BodyScan& inner) : inner_(inner) {}
    Interest start(std::string_view name, const std::vector<RawAttribute>& attributes) override {
        return inner_.start(name, attributes);
    }
    void end() override { inner_.end(); }
    void text(std::string_view piece) override { inner_.text(piece); }

private:
    BodyScan& inner_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (!scannable(xml)) return 0;
    Texts sink;
    BodyScan scan;
    scan.reset(sink);
    XmlScanner scanner;
    const bool scanned = bool(scanner.scan(xml, scan, kMaxXmlDepth));

    Texts alone;
    BodyScan inner;
    inner.reset(alone);
    ElementByElement by_element(inner);
    if (bool(scanner.scan(xml, by_element, kMaxXmlDepth)) != scanned || alone.calls != sink.calls ||
        inner.root_is_document() != scan.root_is_document())
        std::abort();

    XmlPart part;
    if (!scanned || !part.load_bytes(xml)) return 0;
    std::vector<std::string> tree;
    for (const auto& p : story_paragraphs(body_of(part))) tree.push_back(p.text);
    if (scan.root_is_document() && root_is_document(part) && tree != sink.texts) std::abort();
    return 0;
}
