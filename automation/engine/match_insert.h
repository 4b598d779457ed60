#pragma once
// What one match is replaced with: the replacement's pieces, its letter case adapted to the
// found text where that applies, and the found text itself where the replacement says ^&
// (text as text, tabs, breaks, symbols and hyphens as copies of their elements).
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "automation/engine/match_paragraph.h"
#include "automation/find_codes/replacement_text.h"
#include "automation/engine/run_markup.h"

namespace kestrane::engine {

using namespace automation;  // the matching rules every backend shares

class MatchInsert {
public:
    // match_case: whether the search matched letter case; if not, and the replacement has
    // no upper-case letter, its case follows the found text.
    MatchInsert(const ReplacementText& replacement, bool match_case);

    // The pieces for paragraph.text[begin, end); valid until the next call. Copies are
    // taken before the paragraph is edited, so they outlive the nodes they come from.
    const std::vector<InsertPiece>& pieces(const MatchParagraph& paragraph, std::size_t begin, std::size_t end);

private:
    void add_found(const MatchParagraph& paragraph, std::size_t begin, std::size_t end);
    void add_text(std::string text);  // joined to a text piece just before it

    const ReplacementText& replacement_;
    bool adapt_;
    bool fixed_;  // the same pieces for every match
    std::vector<InsertPiece> pieces_;
    pugi::xml_document copies_;
};

}  // namespace kestrane::engine
