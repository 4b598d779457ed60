// The streaming scan of a main document part over any bytes, against the tree parser
// that replacing uses: it may not crash or read outside the text, and where both accept
// the part they must give the same paragraphs.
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
    void begin_paragraph(pugi::xml_node) override { texts.emplace_back(); }
    void segment(pugi::xml_node, SegmentKind, std::string_view text) override { texts.back() += text; }
    void end_paragraph() override {}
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

    XmlPart part;
    if (!scanned || !part.load_bytes(xml)) return 0;
    std::vector<std::string> tree;
    for (const auto& p : story_paragraphs(body_of(part))) tree.push_back(p.text);
    if (scan.root_is_document() && root_is_document(part) && tree != sink.texts) std::abort();
    return 0;
}
