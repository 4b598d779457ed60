#pragma once
// Building and trimming the runs of a paragraph the engine edits: what it puts in (text,
// tabs, breaks, hyphens, copies of found symbols) and the clean-up after a cut.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace kestrane::engine {

// One piece of what a match is replaced with.
struct InsertPiece {
    enum class Kind { text, tab, line_break, no_break_hyphen, soft_hyphen, copy };
    Kind kind;
    std::string text;     // for text
    pugi::xml_node node;  // for copy: the element to copy (kept apart from the paragraph)
};

// The element's prefix with its colon ("w:"), empty for an unprefixed name.
std::string prefix_of(pugi::xml_node element);

// Word drops unmarked leading, trailing and repeated blanks of a w:t; the mark keeps them.
void keep_blanks(pugi::xml_node text_element, std::string_view text);

// Whether a run holds nothing but its properties (and blanks between elements).
bool holds_only_properties(pugi::xml_node run);

// The nodes after `node` among its siblings, moved (in order) to the end of `to`.
void move_following(pugi::xml_node node, pugi::xml_node to);

// Puts the pieces into run, in order, before `before` (at the end when null): text as
// text elements named `text_name` (a w:t, or a w:delText), each other piece as its own
// element. Gives the last node put in, or null when there was none.
pugi::xml_node insert_pieces(pugi::xml_node run, pugi::xml_node before, const std::vector<InsertPiece>& pieces,
                             std::string_view text_name = "t");

}  // namespace kestrane::engine
