/*
 * Maps namespace URIs to the few namespaces the reader acts on and resolves qualified names
 * against a stack of prefix bindings. Bindings are pushed as elements are entered and cut back to
 * a mark when they are left, so an inner declaration shadows an outer one until its element ends.
 * reset_to rebuilds the stack from an element's ancestors. lookup searches from the newest binding
 * back and caches its last answer, and each change to the stack clears that cache.
 */
#include "docx/xml/namespaces.h"

#include <cstring>

namespace kestrane::docx {

// The transitional and strict URIs of WordprocessingML and of relationships map to the same Ns,
// and an empty URI, as in xmlns="", gives none.
Ns ns_for_uri(std::string_view uri) {
    if (uri == "http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
        uri == "http://purl.oclc.org/ooxml/wordprocessingml/main")
        return Ns::w;
    if (uri == "http://schemas.openxmlformats.org/markup-compatibility/2006") return Ns::mc;
    if (uri == "http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
        uri == "http://purl.oclc.org/ooxml/officeDocument/relationships")
        return Ns::r;
    return uri.empty() ? Ns::none : Ns::other;
}

namespace {

// Splits "p:local" into prefix and local name; no colon means no prefix.
void split_name(const char* name, std::string_view& prefix, std::string_view& local) {
    const char* colon = std::strchr(name, ':');
    if (colon) {
        prefix = std::string_view(name, colon - name);
        local = std::string_view(colon + 1);
    } else {
        prefix = {};
        local = std::string_view(name);
    }
}

}  // namespace

void NamespaceScope::bind(std::string_view prefix, std::string_view uri) {
    // No check for an earlier binding of the same prefix: lookup finds the newest first.
    bindings_.push_back({prefix, ns_for_uri(uri)});
    cached_ = false;
}

QName NamespaceScope::resolve(std::string_view qualified) const {
    auto colon = qualified.find(':');
    // A name without a colon takes the binding of the empty prefix, the default namespace.
    if (colon == std::string_view::npos) return {lookup(std::string_view()), qualified};
    return {lookup(qualified.substr(0, colon)), qualified.substr(colon + 1)};
}

void NamespaceScope::declare(pugi::xml_node element) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        // Only xmlns and xmlns:prefix declare anything; the first-byte test passes over most
        // attributes cheaply, and names such as "xmlnsx" are skipped.
        if (name[0] != 'x' || std::strncmp(name, "xmlns", 5) != 0) continue;
        if (name[5] == '\0') {
            bindings_.push_back({std::string_view(), ns_for_uri(a.value())});
        } else if (name[5] == ':') {
            bindings_.push_back({std::string_view(name + 6), ns_for_uri(a.value())});
        } else {
            continue;
        }
        cached_ = false;
    }
}

// Only the element's ancestors are declared, outermost first, so inner declarations are newer and
// win; the element's own declarations still need enter().
void NamespaceScope::reset_to(pugi::xml_node element) {
    bindings_.clear();
    cached_ = false;
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node n = element.parent(); n && n.type() == pugi::node_element; n = n.parent())
        chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) declare(*it);
}

std::size_t NamespaceScope::enter(pugi::xml_node element) {
    // The stack size before the element's declarations; leave() with it drops exactly those
    // declarations.
    std::size_t mark = bindings_.size();
    declare(element);
    return mark;
}

void NamespaceScope::leave(std::size_t mark) {
    if (bindings_.size() != mark) {
        bindings_.resize(mark);
        cached_ = false;
    }
}

Ns NamespaceScope::lookup(std::string_view prefix) const {
    // A cache hit is tested by size, then by first byte, before the full comparison.
    if (cached_ && cached_prefix_.size() == prefix.size() &&
        (prefix.empty() || (cached_prefix_[0] == prefix[0] && cached_prefix_ == prefix)))
        return cached_ns_;
    Ns found = Ns::none;
    bool bound = false;
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->prefix == prefix) {
            found = it->ns;
            bound = true;
            break;
        }
    }
    // "xml:" is bound by definition; an undeclared prefix names no namespace we act on.
    if (!bound) found = prefix.empty() ? Ns::none : Ns::other;
    cached_prefix_ = prefix;
    cached_ns_ = found;
    cached_ = true;
    return found;
}

QName NamespaceScope::name(pugi::xml_node element) const {
    std::string_view prefix, local;
    split_name(element.name(), prefix, local);
    return {lookup(prefix), local};
}

std::string_view NamespaceScope::attribute(pugi::xml_node element, Ns ns, std::string_view local) const {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        // An unprefixed attribute belongs to its element; a prefixed one, an empty prefix
        // (":name") included, to the namespace its prefix names, as in the streaming scan.
        const char* qualified = a.name();
        const char* colon = std::strchr(qualified, ':');
        if (!colon) {
            if (local == qualified) return a.value();
        } else if (local == colon + 1 && lookup(std::string_view(qualified, colon - qualified)) == ns) {
            return a.value();
        }
    }
    // A missing attribute gives an empty view, the same as one present with an empty value.
    return {};
}

}  // namespace kestrane::docx
