#include "docx/package/content_kind.h"

#include <array>

#include "docx/package/whole_file.h"

namespace kestrane::docx {

namespace {

constexpr std::string_view kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i]) return false;
    return true;
}

bool contains_nocase(std::string_view text, std::string_view needle) {
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at)
        if (starts_with_nocase(text.substr(at), needle)) return true;
    return false;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// The head as 8-bit text: a UTF-8 byte order mark dropped, UTF-16 (with its mark) taken
// one byte of each unit, which keeps the ASCII the markup is told by.
std::string_view as_text(std::string_view head, std::string& narrowed) {
    if (starts_with(head, "\xEF\xBB\xBF")) return head.substr(3);
    const bool little = starts_with(head, "\xFF\xFE"), big = starts_with(head, "\xFE\xFF");
    if (!little && !big) return head;
    narrowed.clear();
    for (std::size_t at = 2; at + 1 < head.size(); at += 2) {
        const char high = head[at + (little ? 1 : 0)], low = head[at + (little ? 0 : 1)];
        narrowed.push_back(high == 0 ? low : '\x7F');
    }
    return narrowed;
}

// A header line of a MIME message: a field name of printable characters, then a colon.
bool starts_with_header_line(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] > ' ' && text[at] < '\x7F' && text[at] != ':') ++at;
    return at > 0 && at < text.size() && text[at] == ':';
}

// Tags a web page may begin with when it has no <html> (pages exported by other systems).
constexpr std::array<std::string_view, 12> kPageTags = {"<head", "<body", "<meta", "<title", "<table", "<div",
                                                        "<style", "<p>", "<p ", "<span", "<font", "<center"};

ContentKind markup_kind(std::string_view text) {
    if (contains_nocase(text, "<html") || contains_nocase(text, "<!doctype html")) return ContentKind::html;
    if (starts_with_nocase(text, "<?xml")) return ContentKind::xml;
    for (std::string_view tag : kPageTags)
        if (starts_with_nocase(text, tag)) return ContentKind::html;
    return ContentKind::unknown;
}

}  // namespace

ContentKind content_kind(std::string_view head) {
    head = head.substr(0, kContentHeadSize);
    if (starts_with(head, "PK\x03\x04") || starts_with(head, "PK\x05\x06") || starts_with(head, "PK\x07\x08"))
        return ContentKind::zip;
    if (starts_with(head, kCompoundSignature)) return ContentKind::compound;
    std::string narrowed;
    const std::string_view text = skip_blanks(as_text(head, narrowed));
    if (starts_with(text, "{\\rtf")) return ContentKind::rtf;
    if (starts_with(text, "<")) return markup_kind(text);
    if (starts_with_header_line(text) && contains_nocase(text, "mime-version:")) return ContentKind::mht;
    return ContentKind::unknown;
}

ContentKind file_content_kind(const std::filesystem::path& path, std::string& head) {
    if (read_file_start(path, head, kContentHeadSize) != WholeFile::read) return ContentKind::unknown;
    return content_kind(head);
}

bool for_legacy_reader(ContentKind kind, const std::filesystem::path& path) {
    if (kind == ContentKind::compound) return true;
    if (kind != ContentKind::unknown) return false;
    const auto& name = path.native();
    if (name.size() < 4) return false;
    const auto* tail = name.data() + name.size() - 4;
    auto low = [](auto c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
    return tail[0] == '.' && low(tail[1]) == 'd' && low(tail[2]) == 'o' && low(tail[3]) == 'c';
}

Reason unreadable_reason(std::string_view head, Reason otherwise) {
    switch (content_kind(head)) {
        case ContentKind::rtf: return Reason::rtf_format;
        case ContentKind::html: return Reason::html_format;
        case ContentKind::mht: return Reason::mht_format;
        case ContentKind::xml: return Reason::xml_format;
        default: return otherwise;
    }
}

}  // namespace kestrane::docx
