#pragma once
// Element and attribute names resolved by namespace URI, never by prefix: pugixml keeps
// qualified names as written, so this tracks the xmlns declarations in scope.
#include <cstddef>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace kestrane::docx {

// The namespaces the reader acts on; every other URI is `other`.
enum class Ns : unsigned char {
    none,   // no namespace (an unprefixed name without a default namespace)
    other,
    w,      // WordprocessingML main, transitional or strict
    mc,     // markup compatibility
    r,      // office document relationships, transitional or strict
};

Ns ns_for_uri(std::string_view uri);

struct QName {
    Ns ns;
    std::string_view local;
};

// The attributes of an element being started, by namespace and local name.
class AttributeLookup {
public:
    virtual std::string_view find(Ns ns, std::string_view local) const = 0;

protected:
    ~AttributeLookup() = default;
};

// The declarations in scope while walking down a tree. Call enter() on each element
// before naming it and leave() with the mark it gave once done with its subtree.
class NamespaceScope {
public:
    // Starts at `element`: takes the declarations of all its ancestors.
    void reset_to(pugi::xml_node element);

    std::size_t enter(pugi::xml_node element);
    void leave(std::size_t mark);

    QName name(pugi::xml_node element) const;

    // The same on raw text, for a scanner that builds no tree: mark() before an element's
    // declarations, bind() each xmlns attribute, then resolve() its qualified name.
    std::size_t mark() const { return bindings_.size(); }
    void bind(std::string_view prefix, std::string_view uri);
    QName resolve(std::string_view qualified) const;
    Ns prefix_ns(std::string_view prefix) const { return lookup(prefix); }
    // The value of the attribute ns:local of element; unprefixed attributes also match
    // (some producers leave the prefix off). Empty when absent.
    std::string_view attribute(pugi::xml_node element, Ns ns, std::string_view local) const;

private:
    struct Binding {
        std::string_view prefix;  // "" for the default namespace
        Ns ns;
    };
    Ns lookup(std::string_view prefix) const;
    void declare(pugi::xml_node element);

    std::vector<Binding> bindings_;
    // One-entry cache of the last lookup; nearly every name of a part shares one prefix.
    mutable std::string_view cached_prefix_;
    mutable Ns cached_ns_ = Ns::none;
    mutable bool cached_ = false;
};

}  // namespace kestrane::docx
