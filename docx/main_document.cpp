#include "docx/main_document.h"

#include "docx/package_parts.h"
#include "docx/xml/namespaces.h"

namespace kestrane::docx {

Expected<std::string> load_main_document(const Package& package, XmlPart& part) {
    auto name = main_part_name(package);
    if (!name) return name.reason();
    if (auto loaded = load_part(package, *name, part); !loaded) return loaded.reason();
    if (!root_is_document(part)) return Reason::not_docx;
    return name;
}

bool root_is_document(const XmlPart& part) {
    NamespaceScope scope;
    pugi::xml_node root = part.root();
    scope.enter(root);
    QName q = scope.name(root);
    return q.ns == Ns::w && q.local == "document";
}

pugi::xml_node body_of(const XmlPart& part) {
    pugi::xml_node root = part.root();
    NamespaceScope scope;
    scope.enter(root);
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::size_t mark = scope.enter(child);
        QName q = scope.name(child);
        scope.leave(mark);
        if (q.ns == Ns::w && q.local == "body") return child;
    }
    return {};
}

}  // namespace kestrane::docx
