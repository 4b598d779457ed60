#pragma once
// Namespaces for the streaming scanner, which builds no tree: the xmlns declarations among
// an element's raw attributes, and its attributes looked up by namespace.
#include <span>
#include <string_view>
#include <vector>

#include "docx/xml/namespaces.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {

// Whether an attribute's name begins with "xmlns"; compared byte by byte, as this runs for
// every attribute of every element.
inline bool may_declare(std::string_view n) {
    return n.size() >= 5 && n[0] == 'x' && n[1] == 'm' && n[2] == 'l' && n[3] == 'n' && n[4] == 's';
}

// Binds every xmlns declaration among the attributes of the element just started (take
// scope.mark() before); true when any was bound.
bool bind_declarations(NamespaceScope& scope, const std::vector<RawAttribute>& attributes);

// The same, with nothing called where no attribute's name begins with "xmlns", as nearly
// everywhere below the root.
inline bool bind_any_declarations(NamespaceScope& scope, const std::vector<RawAttribute>& attributes) {
    for (const auto& a : attributes)
        if (may_declare(a.name)) return bind_declarations(scope, attributes);
    return false;
}

// Looks up the started element's attributes by namespace and local name; unprefixed
// attributes also match, as in the tree (some producers leave the prefix off).
class RawAttributes : public AttributeLookup {
public:
    RawAttributes(std::span<const RawAttribute> list, const NamespaceScope& scope) : list_(list), scope_(scope) {}
    // Empty when absent.
    std::string_view find(Ns ns, std::string_view local) const override;

private:
    std::span<const RawAttribute> list_;
    const NamespaceScope& scope_;
};

}  // namespace kestrane::docx
