#include "automation/engine/paragraph_edit.h"

#include <algorithm>
#include <string>

namespace kestrane::engine {

namespace {

// The first covered text segment gets the pieces: head + pieces + tail, where the text
// node keeps the head (with a leading text piece) and a new text element after the pieces
// takes the tail and the text element's later children.
void put_into_text(const MatchSegment& s, std::size_t lo, std::size_t hi, const std::vector<InsertPiece>& pieces,
                   std::vector<pugi::xml_node>& touched_runs) {
    pugi::xml_node node = s.node;
    pugi::xml_node element = node.parent();
    pugi::xml_node run = element.parent();
    const std::string_view old = node.value();
    const bool simple = pieces.empty() || (pieces.size() == 1 && pieces[0].kind == InsertPiece::Kind::text);
    std::string head(old.substr(0, lo));
    if (!pieces.empty() && pieces[0].kind == InsertPiece::Kind::text) head += pieces[0].text;
    if (simple) {
        head.append(old.substr(hi));
    } else {
        std::string tail(old.substr(hi));
        std::vector<InsertPiece> rest(pieces.begin() + (pieces[0].kind == InsertPiece::Kind::text ? 1 : 0),
                                      pieces.end());
        pugi::xml_node after = element.next_sibling();
        pugi::xml_node last = insert_pieces(run, after, rest);
        if (!node.next_sibling() && !rest.empty() && rest.back().kind == InsertPiece::Kind::text && last) {
            // The tail joins the text put in last.
            std::string joined = std::string(last.first_child().value()) + tail;
            last.first_child().set_value(joined.c_str());
            keep_blanks(last, joined);
        } else if (!tail.empty() || node.next_sibling()) {
            const std::string name = element.name();
            pugi::xml_node t = after ? run.insert_child_before(name.c_str(), after) : run.append_child(name.c_str());
            if (!tail.empty()) {
                t.append_child(pugi::node_pcdata).set_value(tail.c_str());
                keep_blanks(t, tail);
            }
            move_following(node, t);
        }
    }
    if (head.empty()) {
        element.remove_child(node);
        if (!element.first_child()) {
            touched_runs.push_back(run);
            run.remove_child(element);
        }
    } else {
        node.set_value(head.c_str());
        keep_blanks(element, head);
    }
}

}  // namespace

std::vector<const MatchSegment*> covered_segments(const MatchParagraph& paragraph, std::size_t begin,
                                                  std::size_t end) {
    std::vector<const MatchSegment*> covered;
    for (const MatchSegment& s : paragraph.segments) {
        if (s.length == 0 || s.offset >= end || s.offset + s.length <= begin) continue;
        if (s.kind == PositionKind::object) return {};
        covered.push_back(&s);
    }
    return covered;
}

void replace_range(const MatchParagraph& paragraph, std::size_t begin, std::size_t end,
                   const std::vector<InsertPiece>& pieces) {
    const std::vector<const MatchSegment*> covered = covered_segments(paragraph, begin, end);
    if (covered.empty()) return;

    std::vector<pugi::xml_node> touched_runs;
    for (auto it = covered.rbegin(); it != covered.rend(); ++it) {
        const MatchSegment& s = **it;
        pugi::xml_node node = s.node;  // a handle; the tree behind it is ours to edit
        const bool first = it + 1 == covered.rend();
        const std::size_t lo = std::max(begin, s.offset) - s.offset;
        const std::size_t hi = std::min(end, s.offset + s.length) - s.offset;

        if (s.kind == PositionKind::text) {
            put_into_text(s, lo, hi, first ? pieces : std::vector<InsertPiece>{}, touched_runs);
        } else {
            // A tab, break, symbol or hyphen: what is put in takes its place in the same run.
            pugi::xml_node run = node.parent();
            if (first) insert_pieces(run, node, pieces);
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

}  // namespace kestrane::engine
