/*
 * Binds a started element's xmlns declarations into a NamespaceScope, then resolves its raw
 * attribute prefixes through that scope, so binding must come before find().
 */
#include "docx/xml/raw_namespaces.h"

namespace kestrane::docx {

bool bind_declarations(NamespaceScope& scope, const std::vector<RawAttribute>& attributes) {
    bool bound = false;
    for (const auto& a : attributes) {
        const std::string_view n = a.name;
        if (!may_declare(n)) continue;
        // Exactly "xmlns" binds the default namespace, and "xmlns:p" binds p; a name such as
        // "xmlnsx" binds nothing.
        if (n.size() == 5) scope.bind(std::string_view(), a.value);
        else if (n[5] == ':') scope.bind(n.substr(6), a.value);
        else continue;
        bound = true;
    }
    return bound;
}

std::string_view RawAttributes::find(Ns ns, std::string_view local) const {
    for (const auto& a : list_) {
        auto colon = a.name.find(':');
        std::string_view name = colon == std::string_view::npos ? a.name : a.name.substr(colon + 1);
        if (name != local) continue;
        // An unprefixed name matches whatever ns is asked for.
        if (colon == std::string_view::npos || scope_.prefix_ns(a.name.substr(0, colon)) == ns) return a.value;
    }
    return {};
}

}  // namespace kestrane::docx
