/*
 * Finds the first section's w:sectPr in a body tree and resolves its header and footer references
 * through the main part's relationships. SectionFinder walks block content depth-first, entering
 * and leaving each element in a NamespaceScope so prefixes resolve as declared.
 * first_section_parts offers the found w:sectPr's children to SectionReferences and passes the ids
 * it keeps to section_parts_by_id. That function checks each id against the relationships and the
 * package.
 */
#include "docx/section_parts.h"

#include "docx/first_section_rule.h"
#include "docx/package_parts.h"
#include "docx/xml/namespaces.h"

namespace kestrane::docx {

namespace {

// Finds the first section break below a block container, in document order.
class SectionFinder {
public:
    pugi::xml_node find(pugi::xml_node body) {
        // The scope starts from the body and then enters it, so the body's own declarations apply
        // to everything below.
        scope_.reset_to(body);
        std::size_t mark = scope_.enter(body);
        pugi::xml_node found = block(body, true);
        scope_.leave(mark);
        return found;
    }

private:
    NamespaceScope scope_;

    // Returns the first paragraph-level break in document order, searching block containers and
    // the first mc:Choice. A w:sectPr directly in the body is only remembered, and the last one
    // remembered is returned when no paragraph break turns up.
    pugi::xml_node block(pugi::xml_node container, bool is_body) {
        pugi::xml_node body_section;
        for (pugi::xml_node child = container.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            std::size_t mark = scope_.enter(child);
            QName q = scope_.name(child);
            pugi::xml_node found;
            if (q.ns == Ns::w && q.local == "p") found = paragraph_section(child);
            else if (is_block_container(q)) found = block(child, false);
            else if (q.ns == Ns::mc && q.local == "AlternateContent") found = first_choice(child);
            else if (is_body && q.ns == Ns::w && q.local == "sectPr") body_section = child;
            // The scope is left before any early return, so each enter is matched by a leave.
            scope_.leave(mark);
            if (found) return found;
        }
        return body_section;
    }

    // Only the first mc:Choice is searched, and its result ends the search even when null;
    // mc:Fallback is never entered.
    pugi::xml_node first_choice(pugi::xml_node alternate) {
        for (pugi::xml_node child = alternate.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            std::size_t mark = scope_.enter(child);
            QName q = scope_.name(child);
            pugi::xml_node found;
            bool choice = q.ns == Ns::mc && q.local == "Choice";
            if (choice) found = block(child, false);
            scope_.leave(mark);
            if (choice) return found;
        }
        return {};
    }

    // The w:sectPr of the paragraph's own w:pPr (not of a tracked former w:pPr).
    pugi::xml_node paragraph_section(pugi::xml_node paragraph) {
        pugi::xml_node found;
        // Only direct children of a w:pPr are tested, and the search stops at the first match.
        for (pugi::xml_node child = paragraph.first_child(); child && !found; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            std::size_t mark = scope_.enter(child);
            QName q = scope_.name(child);
            if (q.ns == Ns::w && q.local == "pPr") {
                for (pugi::xml_node p = child.first_child(); p && !found; p = p.next_sibling()) {
                    if (p.type() != pugi::node_element) continue;
                    std::size_t inner = scope_.enter(p);
                    QName pq = scope_.name(p);
                    if (pq.ns == Ns::w && pq.local == "sectPr") found = p;
                    scope_.leave(inner);
                }
            }
            scope_.leave(mark);
        }
        return found;
    }
};

}  // namespace

pugi::xml_node first_section_properties(pugi::xml_node body) {
    SectionFinder finder;
    return finder.find(body);
}

Expected<FirstSectionParts> first_section_parts(const Package& package, std::string_view main_part,
                                                pugi::xml_node body) {
    FirstSectionParts parts;
    pugi::xml_node section = first_section_properties(body);
    // A body with no section break gives empty names, which is not an error.
    if (!section) return parts;

    NamespaceScope scope;
    scope.reset_to(section);
    std::size_t mark = scope.enter(section);
    SectionReferences ids;
    for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t inner = scope.enter(child);
        // Attributes are looked up by namespace rather than by prefix; SectionReferences decides
        // which children give ids.
        ids.take(scope.name(child), scope.attribute(child, Ns::w, "type"), scope.attribute(child, Ns::r, "id"));
        scope.leave(inner);
    }
    scope.leave(mark);
    return section_parts_by_id(package, main_part, ids.header, ids.footer);
}

Expected<FirstSectionParts> section_parts_by_id(const Package& package, std::string_view main_part,
                                                std::string_view header_id, std::string_view footer_id) {
    FirstSectionParts parts;
    // With no ids, the relationships part is never read, so a missing or broken one does not
    // matter.
    if (header_id.empty() && footer_id.empty()) return parts;
    auto relationships = docx::relationships(package, main_part);
    if (!relationships) return relationships.reason();
    // The header and the footer go through the same check, each pair pointing at the field to
    // fill. One bad id fails the whole call, even when the other id resolved.
    for (auto [id, name] : {std::pair{header_id, &parts.header}, {footer_id, &parts.footer}}) {
        if (id.empty()) continue;
        const Relationship* rel = find_by_id(*relationships, id);
        if (!rel || !package.has_part(rel->target)) return Reason::damaged;
        *name = rel->target;
    }
    return parts;
}

}  // namespace kestrane::docx
