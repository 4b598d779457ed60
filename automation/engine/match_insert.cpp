#include "automation/engine/match_insert.h"

#include <algorithm>

#include "automation/find_codes/case_adapt.h"
#include "automation/engine/paragraph_edit.h"

namespace kestrane::engine {

namespace {

InsertPiece::Kind kind_of(ReplacementPiece::Kind kind) {
    switch (kind) {
        case ReplacementPiece::Kind::tab: return InsertPiece::Kind::tab;
        case ReplacementPiece::Kind::line_break: return InsertPiece::Kind::line_break;
        case ReplacementPiece::Kind::no_break_hyphen: return InsertPiece::Kind::no_break_hyphen;
        case ReplacementPiece::Kind::soft_hyphen: return InsertPiece::Kind::soft_hyphen;
        default: return InsertPiece::Kind::text;
    }
}

}  // namespace

MatchInsert::MatchInsert(const ReplacementText& replacement, bool match_case)
    : replacement_(replacement), adapt_(!match_case && !replacement.has_upper()) {
    bool found = false;
    for (const auto& p : replacement.pieces()) found = found || p.kind == ReplacementPiece::Kind::found_text;
    fixed_ = !adapt_ && !found;
    if (!fixed_) return;
    for (const auto& p : replacement.pieces()) pieces_.push_back({kind_of(p.kind), p.text, {}});
}

void MatchInsert::add_text(std::string text) {
    if (!pieces_.empty() && pieces_.back().kind == InsertPiece::Kind::text) pieces_.back().text += text;
    else pieces_.push_back({InsertPiece::Kind::text, std::move(text), {}});
}

void MatchInsert::add_found(const MatchParagraph& paragraph, std::size_t begin, std::size_t end) {
    for (const MatchSegment* s : covered_segments(paragraph, begin, end)) {
        if (s->kind == PositionKind::text) {
            const std::size_t lo = std::max(begin, s->offset), hi = std::min(end, s->offset + s->length);
            add_text(paragraph.text.substr(lo, hi - lo));
        } else {
            pieces_.push_back({InsertPiece::Kind::copy, {}, copies_.append_copy(s->node)});
        }
    }
}

const std::vector<InsertPiece>& MatchInsert::pieces(const MatchParagraph& paragraph, std::size_t begin,
                                                    std::size_t end) {
    if (fixed_) return pieces_;
    pieces_.clear();
    copies_.reset();
    const CaseForm form =
        adapt_ ? case_form(std::string_view(paragraph.text).substr(begin, end - begin)) : CaseForm::as_given;
    bool letter_seen = false;
    for (const auto& p : replacement_.pieces()) {
        if (p.kind == ReplacementPiece::Kind::found_text) {
            add_found(paragraph, begin, end);
            // A letter of the found text comes before any later letter of the replacement.
            letter_seen = letter_seen || has_letter(paragraph.text.substr(begin, end - begin));
            continue;
        }
        if (p.kind == ReplacementPiece::Kind::text) {
            std::string text = p.text;
            apply_case(text, form, letter_seen);
            add_text(std::move(text));
        } else {
            pieces_.push_back({kind_of(p.kind), {}, {}});
        }
    }
    return pieces_;
}

}  // namespace kestrane::engine
