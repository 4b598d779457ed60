#include "docx/xml/entity_references.h"

#include <cstring>

namespace kestrane::docx {

namespace {

bool is_xml_char(unsigned long cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Whether text[at] == '&' opens an allowed reference.
bool allowed_reference(std::string_view text, std::size_t at) {
    std::string_view rest = text.substr(at + 1);
    for (std::string_view name : {"lt;", "gt;", "amp;", "apos;", "quot;"})
        if (rest.substr(0, name.size()) == name) return true;
    if (rest.empty() || rest[0] != '#') return false;
    const bool hex = rest.size() > 1 && rest[1] == 'x';
    std::size_t i = hex ? 2 : 1;
    const std::size_t first = i;
    unsigned long cp = 0;
    for (; i < rest.size() && rest[i] != ';'; ++i) {
        const char c = rest[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        if (cp > 0x10FFFF) return false;
    }
    return i < rest.size() && i > first && is_xml_char(cp);
}

// Past the end of the markup opening at text[at] == '<' whose content is no XML text
// (comment, CDATA section, processing instruction), or at + 1 for any other markup.
std::size_t past_literal_markup(std::string_view text, std::size_t at) {
    struct Kind { std::string_view open, close; };
    for (Kind kind : {Kind{"<!--", "-->"}, Kind{"<![CDATA[", "]]>"}, Kind{"<?", "?>"}}) {
        if (text.substr(at, kind.open.size()) != kind.open) continue;
        const std::size_t close = text.find(kind.close, at + kind.open.size());
        return close == std::string_view::npos ? text.size() : close + kind.close.size();
    }
    return at + 1;
}

// The careful pass: knows where comments, CDATA sections and processing instructions lie.
bool references_outside_literals(std::string_view xml) {
    std::size_t at = 0;
    while ((at = xml.find_first_of("<&", at)) != std::string_view::npos) {
        if (xml[at] == '&') {
            if (!allowed_reference(xml, at)) return false;
            ++at;
        } else {
            at = past_literal_markup(xml, at);
        }
    }
    return true;
}

}  // namespace

bool only_predefined_references(std::string_view xml) {
    // Nearly always every "&" is an allowed reference, which a quick search shows; only
    // when one is not does it matter whether it stands in a comment or the like.
    const char* const begin = xml.data();
    const char* const end = begin + xml.size();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '&', end - p))); ++p)
        if (!allowed_reference(xml, static_cast<std::size_t>(p - begin))) return references_outside_literals(xml);
    return true;
}

bool value_references_predefined(std::string_view raw) {
    for (std::size_t at = raw.find('&'); at != std::string_view::npos; at = raw.find('&', at + 1))
        if (!allowed_reference(raw, at)) return false;
    return true;
}

}  // namespace kestrane::docx
