/*
 * Replaces a span of a paragraph's text by editing the XML nodes its segments point at, so the
 * rest of the paragraph's markup stays in place. replace_range collects the segments that overlap
 * the span and edits them from the last to the first, so earlier segments keep their offsets. A
 * text segment is cut in place, and a tab or break segment is removed, with any new text put in a
 * w:t of the same prefix at its spot. Runs touched along the way are deduplicated and then removed
 * when nothing but properties is left in them.
 */
#include "docx/text_edit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kestrane::docx {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Word drops unmarked leading, trailing and repeated blanks of a w:t; the mark keeps them.
void keep_blanks(pugi::xml_node text_element, std::string_view text) {
    // Text without a single blank needs no mark, and an attribute already there is then left as it
    // is.
    if (std::none_of(text.begin(), text.end(), is_blank)) return;
    // Added only when absent, so a second call does not write the attribute twice.
    if (!text_element.attribute("xml:space")) text_element.append_attribute("xml:space");
    text_element.attribute("xml:space").set_value("preserve");
}

// The element's prefix with its colon ("w:"), empty for an unprefixed name.
std::string prefix_of(pugi::xml_node element) {
    const char* name = element.name();
    const char* colon = std::strchr(name, ':');
    // Example: "w:t" gives "w:"; the length colon + 1 - name counts the colon itself.
    return colon ? std::string(name, colon + 1 - name) : std::string();
}

// True when every element child is an rPr of any prefix and all character data is blank; other
// node kinds are not looked at, and a run with no children counts too.
bool holds_only_properties(pugi::xml_node run) {
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            const char* name = child.name();
            const char* colon = std::strchr(name, ':');
            if (std::strcmp(colon ? colon + 1 : name, "rPr") != 0) return false;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            std::string_view value = child.value();
            if (!std::all_of(value.begin(), value.end(), is_blank)) return false;
        }
    }
    return true;
}

}  // namespace

void replace_range(const Paragraph& paragraph, std::size_t begin, std::size_t end,
                   std::string_view replacement) {
    std::vector<const Segment*> covered;
    // A segment counts when it overlaps [begin, end): with begin 3 and end 5, a segment at offset
    // 4 of length 2 counts, one at offset 5 does not, and empty segments never do.
    for (const Segment& s : paragraph.segments)
        if (s.length > 0 && s.offset < end && s.offset + s.length > begin) covered.push_back(&s);
    if (covered.empty()) return;

    std::vector<pugi::xml_node> touched_runs;
    // Going backwards, the replacement lands in the earliest covered segment, which is visited
    // last.
    for (auto it = covered.rbegin(); it != covered.rend(); ++it) {
        const Segment& s = **it;
        pugi::xml_node node = s.node;  // a handle; the tree behind it is ours to edit
        const bool first = it + 1 == covered.rend();
        const std::string_view inserted = first ? replacement : std::string_view();
        // The range clipped to this segment, as offsets inside it: range [3, 8) over a segment at
        // 5 of length 10 gives lo 0 and hi 3.
        const std::size_t lo = std::max(begin, s.offset) - s.offset;
        const std::size_t hi = std::min(end, s.offset + s.length) - s.offset;

        if (s.kind == SegmentKind::text) {
            std::string_view old = node.value();
            std::string text;
            text.reserve(old.size() - (hi - lo) + inserted.size());
            text.append(old.substr(0, lo)).append(inserted).append(old.substr(hi));
            pugi::xml_node element = node.parent();
            // An emptied text node is removed, and its element too when nothing else is left in
            // it; the run above is then checked after the loop.
            if (text.empty()) {
                element.remove_child(node);
                if (!element.first_child()) {
                    touched_runs.push_back(element.parent());
                    element.parent().remove_child(element);
                }
            } else {
                node.set_value(text.c_str());
                keep_blanks(element, text);
            }
        } else {
            // A tab or break: the new text takes its place inside the same run.
            pugi::xml_node run = node.parent();
            if (!inserted.empty()) {
                // The new element takes the prefix of the break it replaces, so a "w:tab" yields a
                // "w:t".
                pugi::xml_node t = run.insert_child_before((prefix_of(node) + "t").c_str(), node);
                std::string text(inserted);
                t.append_child(pugi::node_pcdata).set_value(text.c_str());
                keep_blanks(t, text);
            }
            run.remove_child(node);
            touched_runs.push_back(run);
        }
    }
    // Each run once: a removed node's handle must not be used again.
    std::sort(touched_runs.begin(), touched_runs.end());
    touched_runs.erase(std::unique(touched_runs.begin(), touched_runs.end()), touched_runs.end());
    for (pugi::xml_node run : touched_runs)
        if (holds_only_properties(run)) run.parent().remove_child(run);
}

}  // namespace kestrane::docx
