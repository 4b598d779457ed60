// Two documents' stories compared as the pages show them.
#include "worddoc/story_compare.h"

namespace kestrane::worddoc {

namespace {

using Paragraphs = std::vector<std::string>;

// The parts PlcfHdd lists: six note separators, then six for each section (even and odd
// header, even and odd footer, first-page header and footer), then the guard.
constexpr std::size_t kSeparators = 6;
constexpr std::size_t kPerSection = 6;

// The header or footer a section shows for one kind: its own, or, when it has none (an
// empty part), the one the section before shows.
const Paragraphs& shown(const DocStories& stories, std::size_t section, std::size_t kind) {
    static const Paragraphs none;
    for (std::size_t s = section + 1; s-- > 0;) {
        const Paragraphs& part = stories.headers[kSeparators + s * kPerSection + kind];
        if (!part.empty()) return part;
    }
    return none;
}

bool is_shown(const DocStories& stories, std::size_t section, std::size_t kind) {
    switch (kind) {
        case 0:
        case 2: return stories.facing_pages;
        case 4:
        case 5: return stories.title_pages[section];
        default: return true;
    }
}

// Whether no part holds any text (also when there are no parts: no header story).
bool shows_nothing(const DocStories& stories) {
    for (const Paragraphs& part : stories.headers)
        for (const std::string& text : part)
            if (!text.empty()) return false;
    return true;
}

bool same_headers(const DocStories& a, const DocStories& b) {
    // What the pages show follows these as much as the parts.
    if (b.title_pages != a.title_pages || b.facing_pages != a.facing_pages) return false;
    if (a.headers == b.headers) return true;
    // A header story that holds no text stands for none.
    if (a.headers.empty() || b.headers.empty()) return shows_nothing(a) && shows_nothing(b);
    const std::size_t sections = a.title_pages.size();
    const std::size_t parts = kSeparators + sections * kPerSection + 1;
    if (a.headers.size() != b.headers.size() || a.headers.size() != parts) return false;
    for (std::size_t i = 0; i < kSeparators; ++i)
        if (a.headers[i] != b.headers[i]) return false;
    if (a.headers.back() != b.headers.back()) return false;
    for (std::size_t section = 0; section < sections; ++section)
        for (std::size_t kind = 0; kind < kPerSection; ++kind)
            if (is_shown(a, section, kind) && shown(a, section, kind) != shown(b, section, kind)) return false;
    return true;
}

}  // namespace

bool same_stories(const DocStories& a, const DocStories& b) {
    return a.body == b.body && a.others == b.others && same_headers(a, b);
}

}  // namespace kestrane::worddoc
