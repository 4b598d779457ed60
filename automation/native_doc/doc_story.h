#pragma once
// One story of a .doc as replacement changes it: its characters as the reader's text walk
// gives them (worddoc/story_characters.h), with the ones replacement puts in, so that
// later calls match over what earlier ones made. Matching follows the engine's rules over
// each paragraph's match text (match_characters.h): the text as the reader's text model
// reads it, and one position that only a code can match, or none, for every character
// that gives no text (a field mark, a special character, a symbol, deleted text, a field
// code, a page-number result...), so that no match reaches across a paragraph, cell or
// row end, a field boundary or such a character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/find_codes/replacement_text.h"
#include "automation/find_codes/story_search.h"
#include "worddoc/doc_edit.h"
#include "worddoc/story_characters.h"

namespace kestrane::native_doc {

// A story's character; one put in by a replacement has no position of its own.
using StoryChar = worddoc::StoryCharacter;
inline constexpr std::uint32_t kAddedCp = 0xFFFFFFFF;

class DocStory {
public:
    DocStory() = default;
    // The characters [begin, end) of the document's positions.
    DocStory(const std::vector<worddoc::StoryCharacter>& all, std::uint32_t begin, std::uint32_t end);
    // The characters [0, end), taken over from all.
    DocStory(std::vector<worddoc::StoryCharacter>&& all, std::uint32_t end);

    bool empty() const { return chars_.empty(); }
    // Whether a replacement changed it.
    bool changed() const { return changed_; }
    // Every match of search replaced; whether there was one. Throws AutomationError when a
    // match would have to copy what only its properties make (^& over a symbol).
    bool replace_all(automation::StorySearch& search, const automation::ReplacementText& replacement);
    // The paragraphs the reader must read from the story as it is now, page-number
    // results masked as read_stories masks them. Given what the reader read from the
    // original story, each paragraph no replacement touched that begins and ends with no
    // field open is taken from there rather than read again by the text model.
    std::vector<std::string> paragraphs(const std::vector<std::string>* original = nullptr) const;
    // The edits that make the original story this one, in ascending order.
    void edits(std::vector<worddoc::TextEdit>& out) const;

private:
    // The match texts of every paragraph one after another, and for each of their bytes
    // the characters that made it; where each paragraph's text ends.
    struct MatchTexts {
        std::string text;
        // For each byte, the character that made it (its index into chars_), marked when
        // the one before (a high surrogate) had a part in it too.
        std::vector<std::uint32_t> owner;
        std::vector<std::size_t> ends;  // one for each paragraph, into text
        static constexpr std::uint32_t kFromBefore = 0x80000000;
        // The characters [from, to) made bytes; to - from is 1 or 2.
        void add(std::string_view bytes, std::uint32_t from, std::uint32_t to);
        void clear();
        std::uint32_t first(std::size_t byte) const {
            const std::uint32_t o = owner[byte];
            return (o & kFromBefore) ? (o & ~kFromBefore) - 1 : o;
        }
        std::uint32_t last(std::size_t byte) const { return (owner[byte] & ~kFromBefore) + 1; }
    };
    // The match texts, read again only once the story has changed.
    void read_match_texts();

    std::uint32_t begin_ = 0, end_ = 0;
    std::vector<StoryChar> chars_;
    MatchTexts match_;
    // For each paragraph, whether a replacement touched it, and whether the text model is
    // at rest where it begins (one more: after the last); the marks that decide the
    // latter are never replaced.
    std::vector<bool> touched_;
    std::vector<bool> at_rest_;
    bool match_texts_valid_ = false;
    bool changed_ = false;
};

}  // namespace kestrane::native_doc
