/*
 * Reads what a Package's relationships say. relationships builds the rels part name for a source
 * part and parses that part. main_part_name takes the office document relationship from the
 * package's own list. load_part reads a part's bytes into an XmlPart's buffer and then parses
 * them.
 */
#include "docx/package_parts.h"

#include <utility>

#include "docx/package/part_names.h"
#include "docx/xml/relationships.h"

namespace kestrane::docx {

Expected<std::vector<Relationship>> relationships(const Package& package, std::string_view source_part) {
    std::string name = relationships_part_name(source_part);
    if (!package.has_part(name)) return std::vector<Relationship>{};
    std::string bytes;
    if (auto read = package.read(name, bytes); !read) return read.reason();
    return parse_relationships(std::move(bytes), source_part);
}

Expected<std::string> main_part_name(const Package& package) {
    auto list = relationships(package, "");
    if (!list) return list.reason();
    for (const auto& rel : *list) {
        if (rel.type != kOfficeDocumentType && rel.type != kStrictOfficeDocumentType) continue;
        // Only the first office document relationship counts. If it names a missing part the
        // result is damaged, even when a later relationship names a present part.
        if (!package.has_part(rel.target)) return Reason::damaged;
        return rel.target;
    }
    return Reason::not_docx;
}

Expected<void> load_part(const Package& package, std::string_view part_name, XmlPart& xml, unsigned options) {
    // The document is reset first, so after a failed read xml holds no earlier tree.
    xml.document().reset();
    if (auto read = package.read(part_name, xml.buffer()); !read) return read;
    return xml.parse_buffer(options);
}

}  // namespace kestrane::docx
