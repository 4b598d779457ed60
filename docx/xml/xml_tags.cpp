#include "docx/xml/xml_tags.h"

namespace kestrane::docx {

namespace {

bool is_name_end(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>'; }

// Just past the first `close` at or after `from`, or kNoTag.
std::size_t past(std::string_view xml, std::size_t from, std::string_view close) {
    std::size_t at = xml.find(close, from);
    return at == std::string_view::npos ? kNoTag : at + close.size();
}

}  // namespace

std::size_t start_tag_end(std::string_view xml, std::size_t at) {
    for (std::size_t i = at + 1; i < xml.size(); ++i) {
        const char c = xml[i];
        if (c == '>') return i + 1;
        if (c == '"' || c == '\'') {
            i = xml.find(c, i + 1);
            if (i == std::string_view::npos) return kNoTag;
        }
    }
    return kNoTag;
}

std::string_view tag_name(std::string_view xml, std::size_t at) {
    std::size_t end = at + 1;
    while (end < xml.size() && !is_name_end(xml[end])) ++end;
    return xml.substr(at + 1, end - at - 1);
}

std::size_t element_end(std::string_view xml, std::size_t at) {
    std::size_t p = start_tag_end(xml, at);
    if (p == kNoTag || xml[p - 2] == '/') return p;
    for (int depth = 1; depth > 0;) {
        p = xml.find('<', p);
        if (p == std::string_view::npos) return kNoTag;
        std::string_view rest = xml.substr(p);
        if (rest.starts_with("<!--")) p = past(xml, p + 4, "-->");
        else if (rest.starts_with("<![CDATA[")) p = past(xml, p + 9, "]]>");
        else if (rest.starts_with("<?")) p = past(xml, p + 2, "?>");
        else if (rest.starts_with("</")) p = past(xml, p + 2, ">"), --depth;
        else if (rest.starts_with("<!")) return kNoTag;
        else {
            p = start_tag_end(xml, p);
            if (p != kNoTag && xml[p - 2] != '/') ++depth;
        }
        if (p == kNoTag) return kNoTag;
    }
    return p;
}

}  // namespace kestrane::docx
