/*
 * Parses a relationships part and keeps each Relationship element, matched by local name whatever
 * its prefix, unless it is External or its target resolves to empty.
 */
#include "docx/xml/relationships.h"

#include <cstring>
#include <utility>

#include "docx/package/part_names.h"
#include "docx/xml/xml_part.h"

namespace kestrane::docx {

namespace {

// Takes the text after the first colon, so "p:Relationship" and "Relationship" both give
// "Relationship".
std::string_view local_name(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

}  // namespace

Expected<std::vector<Relationship>> parse_relationships(std::string bytes, std::string_view source_part) {
    XmlPart part;
    // A part that fails to load passes its reason up as it is.
    if (auto parsed = part.load_bytes(std::move(bytes)); !parsed) return parsed.reason();
    std::vector<Relationship> list;
    for (pugi::xml_node n = part.root().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || local_name(n.name()) != "Relationship") continue;
        if (std::string_view(n.attribute("TargetMode").value()) == "External") continue;
        std::string target = resolve_target(source_part, n.attribute("Target").value());
        // An empty resolved target drops the entry instead of failing the whole part.
        if (target.empty()) continue;
        list.push_back({n.attribute("Id").value(), n.attribute("Type").value(), std::move(target)});
    }
    return list;
}

}  // namespace kestrane::docx
