#include "automation/engine/part_serialise.h"

#include "docx/xml/string_writer.h"

namespace kestrane::engine {

void serialise_part(pugi::xml_document& document, std::string& out) {
    // The part is written as UTF-8 whatever it was read as.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_declaration) continue;
        pugi::xml_attribute encoding = node.attribute("encoding");
        if (encoding && std::string_view(encoding.value()) != "UTF-8") encoding.set_value("UTF-8");
    }
    out.clear();
    docx::StringWriter writer(out);
    // A part without a declaration gets none.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

}  // namespace kestrane::engine
