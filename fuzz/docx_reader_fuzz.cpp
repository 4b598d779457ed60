// The reader over any bytes as a package file: the body streamed as locating reads it,
// and the main part, first section, header and footer as trees, as replacing reads them.
// Neither may crash, and where both read the body they must give the same paragraphs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "docx/body_reader.h"
#include "docx/main_document.h"
#include "docx/package/package.h"
#include "docx/package_parts.h"
#include "docx/paragraphs.h"
#include "docx/section_parts.h"
#include "docx/xml/xml_part.h"
#include "docx/xml/xml_scanner.h"

using namespace kestrane::docx;

namespace {

std::vector<std::string> tree_texts(pugi::xml_node story) {
    std::vector<std::string> texts;
    for (const auto& p : story_paragraphs(story)) texts.push_back(p.text);
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    BodyReader reader;
    std::vector<std::string> streamed;
    const bool read = bool(reader.read_bytes(bytes, [&](std::string_view text) { streamed.emplace_back(text); }));

    auto package = Package::open_bytes(bytes);
    if (!package) return 0;
    XmlPart main;
    auto name = load_main_document(*package, main);
    if (!name) return 0;
    pugi::xml_node body = body_of(main);
    const std::vector<std::string> tree = tree_texts(body);
    std::string raw;
    // Locating and replacing must see one text: a part both read is read alike.
    if (read && package->read(*name, raw) && scannable(raw) && tree != streamed) std::abort();

    auto sections = first_section_parts(*package, *name, body);
    if (!sections) return 0;
    for (const std::string& part_name : {sections->header, sections->footer}) {
        if (part_name.empty()) continue;
        XmlPart part;
        if (load_part(*package, part_name, part)) tree_texts(part.root());
    }
    return 0;
}
