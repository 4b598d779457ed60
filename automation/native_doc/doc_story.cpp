#include "automation/native_doc/doc_story.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/automation_reasons.h"
#include "automation/find_codes/case_adapt.h"
#include "automation/find_codes/match_characters.h"
#include "automation/find_codes/utf8_text.h"
#include "worddoc/body_text.h"

namespace kestrane::native_doc {

using namespace automation;
using worddoc::CharacterKind;

namespace {

// A character whose text is itself, while the text model is plain.
bool plain_text(const worddoc::StoryCharacter& c) {
    return c.kind == CharacterKind::text && worddoc::BodyText::gives_itself(c.unit);
}

bool ends_paragraph(CharacterKind kind) {
    return kind == CharacterKind::paragraph_end || kind == CharacterKind::row_end ||
           kind == CharacterKind::section_end;
}

// The position a character that gives no text takes in the match text.
char position_of(const worddoc::StoryCharacter& c) {
    if (c.kind == CharacterKind::symbol) return kSymbolChar;
    if (c.kind == CharacterKind::text && c.unit == 0x1E) return kNoBreakHyphenChar;
    if (c.kind == CharacterKind::text && c.unit == 0x1F) return kSoftHyphenChar;
    return kObjectChar;
}

void append_utf16(std::vector<StoryChar>& out, std::string_view utf8) {
    each_code_point(utf8, [&](CodePoint c, std::size_t) {
        if (c > 0xFFFF) {
            const auto v = static_cast<std::uint32_t>(c) - 0x10000;  // as a surrogate pair
            out.push_back({kAddedCp, static_cast<char16_t>(0xD800 + (v >> 10)), CharacterKind::text});
            out.push_back({kAddedCp, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), CharacterKind::text});
        } else {
            out.push_back({kAddedCp, static_cast<char16_t>(c), CharacterKind::text});
        }
    });
}

char16_t unit_of(ReplacementPiece::Kind kind) {
    switch (kind) {
        case ReplacementPiece::Kind::tab: return 0x09;
        case ReplacementPiece::Kind::line_break: return 0x0B;
        case ReplacementPiece::Kind::no_break_hyphen: return 0x1E;
        default: return 0x1F;  // soft hyphen
    }
}

}  // namespace

DocStory::DocStory(const std::vector<worddoc::StoryCharacter>& all, std::uint32_t begin, std::uint32_t end)
    : begin_(begin), end_(end) {
    if (begin < all.size()) chars_.assign(all.begin() + begin, all.begin() + std::min<std::size_t>(end, all.size()));
}

DocStory::DocStory(std::vector<worddoc::StoryCharacter>&& all, std::uint32_t end) : end_(end), chars_(std::move(all)) {
    if (chars_.size() > end) chars_.resize(end);
}

void DocStory::MatchTexts::add(std::string_view bytes, std::uint32_t from, std::uint32_t to) {
    const std::uint32_t made_by = from + 1 == to ? from : (to - 1) | kFromBefore;
    text += bytes;
    owner.insert(owner.end(), bytes.size(), made_by);
}

void DocStory::MatchTexts::clear() {
    text.clear();
    owner.clear();
    ends.clear();
}

void DocStory::read_match_texts() {
    match_.clear();
    at_rest_.assign(1, true);
    const std::function<void(std::string_view)> none = [](std::string_view) {};
    worddoc::BodyText model;
    model.begin(none, true);
    const std::uint32_t n = static_cast<std::uint32_t>(chars_.size());
    match_.text.reserve(n * std::size_t(3));
    match_.owner.reserve(n * std::size_t(3));
    std::uint32_t high = n;  // a high surrogate that gave no text yet, just before
    for (std::uint32_t i = 0; i < n; ++i) {
        if (model.plain() && plain_text(chars_[i])) {
            // Most characters: their own text, which the model would append as it is (no
            // high surrogate can be waiting before one then), a stretch of them at once,
            // found and encoded in one pass a chunk at a time on the stack and appended
            // whole: nothing is zero-filled first nor read twice.
            constexpr std::uint32_t kChunk = 64;
            char text[kChunk * 3];
            std::uint32_t owner[kChunk * 3];
            while (i < n && plain_text(chars_[i])) {
                char* t = text;
                std::uint32_t* o = owner;
                const std::uint32_t chunk_end = std::min(n, i + kChunk);
                for (; i < chunk_end && plain_text(chars_[i]); ++i) {
                    const char16_t unit = chars_[i].unit;
                    if (unit < 0x80) {
                        *t++ = static_cast<char>(unit);
                        *o++ = i;
                    } else if (unit < 0x800) {
                        *t++ = static_cast<char>(0xC0 | unit >> 6);
                        *t++ = static_cast<char>(0x80 | (unit & 0x3F));
                        *o++ = i;
                        *o++ = i;
                    } else {
                        *t++ = static_cast<char>(0xE0 | unit >> 12);
                        *t++ = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
                        *t++ = static_cast<char>(0x80 | (unit & 0x3F));
                        *o++ = i;
                        *o++ = i;
                        *o++ = i;
                    }
                }
                match_.text.append(text, static_cast<std::size_t>(t - text));
                match_.owner.insert(match_.owner.end(), owner, o);
            }
            high = n;
            if (i == n) break;
        }
        const worddoc::StoryCharacter& c = chars_[i];
        if (ends_paragraph(c.kind)) {
            model.paragraph_end(c.kind == CharacterKind::row_end);
            match_.ends.push_back(match_.text.size());
            at_rest_.push_back(model.at_rest());
            high = n;
            continue;
        }
        const std::size_t before = model.pending().size();
        model.character(c.unit, c.kind != CharacterKind::text);
        const std::string_view added = model.pending().substr(before);
        const std::uint32_t from = (high + 1 == i) ? high : i;
        high = n;
        if (!added.empty()) {
            if (added == worddoc::kPageNumberResult) match_.add(std::string_view(&kObjectChar, 1), from, i + 1);
            else if (c.unit == 0x0C) match_.add(std::string_view(&kPageBreakChar, 1), from, i + 1);
            else if (c.unit == 0x0E) match_.add(std::string_view(&kColumnBreakChar, 1), from, i + 1);
            else match_.add(added, from, i + 1);
        } else if (c.kind == CharacterKind::text && c.unit >= 0xD800 && c.unit < 0xDC00) {
            high = i;
        } else {
            const char position = position_of(c);
            match_.add(std::string_view(&position, 1), i, i + 1);
        }
    }
    match_.ends.push_back(match_.text.size());
    at_rest_.push_back(model.at_rest());
    touched_.resize(match_.ends.size(), false);
    match_texts_valid_ = true;
}

bool DocStory::replace_all(StorySearch& search, const ReplacementText& replacement) {
    if (search.empty() || chars_.empty()) return false;
    if (!match_texts_valid_) read_match_texts();
    const bool adapt = !search.match_case() && !replacement.has_upper();
    std::vector<ByteRange> matches;
    std::vector<StoryChar> out;
    std::size_t copied = 0;  // characters already in out
    bool changed = false;
    std::size_t start = 0;  // of the paragraph's text
    for (std::size_t p = 0; p < match_.ends.size(); ++p) {
        const std::size_t end = match_.ends[p];
        const std::string_view paragraph = std::string_view(match_.text).substr(start, end - start);
        search.find_all(paragraph, matches);
        if (!matches.empty()) touched_[p] = true;
        for (auto [mb, me] : matches) {
            mb += start;
            me += start;
            const std::uint32_t lo = match_.first(mb), hi = match_.last(me - 1);
            if (out.empty()) out.reserve(chars_.size() + 64);
            out.insert(out.end(), chars_.begin() + static_cast<std::ptrdiff_t>(copied),
                       chars_.begin() + static_cast<std::ptrdiff_t>(lo));
            const std::string_view found = std::string_view(match_.text).substr(mb, me - mb);
            const CaseForm form = adapt ? case_form(found) : CaseForm::as_given;
            bool letter_seen = false;
            for (const ReplacementPiece& piece : replacement.pieces()) {
                switch (piece.kind) {
                    case ReplacementPiece::Kind::found_text:
                        for (std::uint32_t k = lo; k < hi; ++k) {
                            // A symbol or special character is what its properties make it.
                            if (chars_[k].kind != CharacterKind::text) throw AutomationError(kReplacementUnsupported);
                            out.push_back({kAddedCp, chars_[k].unit, CharacterKind::text});
                        }
                        letter_seen = letter_seen || has_letter(found);
                        break;
                    case ReplacementPiece::Kind::text: {
                        std::string text = piece.text;
                        apply_case(text, form, letter_seen);
                        append_utf16(out, text);
                        break;
                    }
                    default: out.push_back({kAddedCp, unit_of(piece.kind), CharacterKind::text});
                }
            }
            copied = hi;
            changed = true;
        }
        start = end;
    }
    if (!changed) return false;
    out.insert(out.end(), chars_.begin() + static_cast<std::ptrdiff_t>(copied), chars_.end());
    chars_ = std::move(out);
    match_texts_valid_ = false;
    changed_ = true;
    return true;
}

std::vector<std::string> DocStory::paragraphs(const std::vector<std::string>* original) const {
    std::vector<std::string> out;
    const std::function<void(std::string_view)> each = [&out](std::string_view text) { out.emplace_back(text); };
    worddoc::BodyText model;
    model.begin(each, true);
    // Whether paragraph p is read as it was: every paragraph before it gave as many
    // paragraphs as it did then (only the last one's count depends on its text).
    const bool known = original && !touched_.empty() && at_rest_.size() == touched_.size() + 1;
    auto as_it_was = [&](std::size_t p) { return known && !touched_[p] && at_rest_[p] && at_rest_[p + 1]; };
    std::size_t p = 0;
    for (std::size_t i = 0; i < chars_.size(); ++p) {
        std::size_t j = i;  // the paragraph's end mark, or the story's end
        while (j < chars_.size() && !ends_paragraph(chars_[j].kind)) ++j;
        if (p < touched_.size() && as_it_was(p)) {
            const bool gives = j < chars_.size() ? chars_[j].kind != CharacterKind::row_end : out.size() < original->size();
            if (gives) {
                if (out.size() >= original->size()) return paragraphs(nullptr);
                out.push_back((*original)[out.size()]);
            }
        } else {
            for (std::size_t k = i; k < j; ++k) model.character(chars_[k].unit, chars_[k].kind != CharacterKind::text);
            if (j < chars_.size()) model.paragraph_end(chars_[j].kind == CharacterKind::row_end);
        }
        i = j + 1;
        if (j == chars_.size()) break;
    }
    model.finish();
    return out;
}

void DocStory::edits(std::vector<worddoc::TextEdit>& out) const {
    std::uint32_t next = begin_;  // the position after the last original character kept
    bool open = false;
    const std::size_t n = chars_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Original characters in order, the most of them, taken at once.
        while (!open && k < n && chars_[k].cp == next) ++k, ++next;
        if (k == n) break;
        const StoryChar& s = chars_[k];
        if (s.cp == kAddedCp) {
            if (!open) out.push_back({next, next, {}});
            open = true;
            out.back().text.push_back(s.unit);
            continue;
        }
        if (s.cp != next) {
            if (!open) out.push_back({next, next, {}});
            open = true;
        }
        if (open) out.back().end = s.cp;
        open = false;
        next = s.cp + 1;
    }
    if (next != end_ && !open) out.push_back({next, next, {}});
    if (next != end_ || open) out.back().end = end_;
}

}  // namespace kestrane::native_doc
