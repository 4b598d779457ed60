#pragma once
// Every character of a document's stories as the reader's text walk sees it: its
// character position (CP), its UTF-16 unit and what its properties make of it, so that
// an editor can find text by the reader's text model and name the characters to change
// by position.
#include <cstdint>
#include <string>
#include <vector>

#include "worddoc/body_text.h"
#include "worddoc/code_page_1252.h"

namespace kestrane::worddoc {

enum class CharacterKind : std::uint8_t {
    text,            // an ordinary character (tabs, breaks and field marks too)
    deleted,         // deleted with revisions tracked
    special,         // a picture, note mark, object anchor...
    symbol,          // a symbol of a given font
    paragraph_end,   // a paragraph or cell mark
    row_end,         // a table row's end mark
    section_end,     // the mark that ends a section
};

struct StoryCharacter {
    std::uint32_t cp = 0;
    char16_t unit = 0;
    CharacterKind kind = CharacterKind::text;
};

// The field marks among the text characters.
inline constexpr char16_t kFieldBeginMark = 0x13;
inline constexpr char16_t kFieldSeparatorMark = 0x14;
inline constexpr char16_t kFieldEndMark = 0x15;

// Gathers what the text walk hands on (the sink of DocReader::walk_piece_into).
struct CharacterList {
    std::vector<StoryCharacter>& out;
    void character(std::uint32_t cp, char16_t unit, CharacterKind kind) { out.push_back({cp, unit, kind}); }
    void paragraph_end(std::uint32_t cp, char16_t unit, bool row_end) {
        out.push_back({cp, unit, row_end ? CharacterKind::row_end : CharacterKind::paragraph_end});
    }
    void section_end(std::uint32_t cp, char16_t unit) { out.push_back({cp, unit, CharacterKind::section_end}); }
    // Text characters from cp on, as the text model would take them all plainly: each
    // that gives itself, up to count; gives how many were taken.
    std::size_t plain_text(std::uint32_t cp, const char* units, std::size_t count, bool compressed) {
        std::size_t n = 0;
        for (; n < count; ++n) {
            const char16_t unit = piece_unit(units, n, compressed);
            if (!BodyText::gives_itself(unit)) break;
            out.push_back({cp + static_cast<std::uint32_t>(n), unit, CharacterKind::text});
        }
        return n;
    }
};

// Hands what the text walk sees on to the text model: what locating and read_stories read.
struct TextModelSink {
    BodyText& text;
    void character(std::uint32_t, char16_t unit, CharacterKind kind) { text.character(unit, kind != CharacterKind::text); }
    void paragraph_end(std::uint32_t, char16_t, bool row_end) { text.paragraph_end(row_end); }
    void section_end(std::uint32_t, char16_t) { text.paragraph_end(false); }
    // Text characters the model appends as they are, up to count; none unless it is
    // plain. Gives how many were taken.
    std::size_t plain_text(std::uint32_t, const char* units, std::size_t count, bool compressed) {
        return text.plain_units(units, count, compressed);
    }
};

// The stories in the order the character positions lay them out, and where each header
// or footer part starts in the header story (PlcfHdd, relative to it; empty when the
// document has none).
struct DocCharacters {
    std::uint32_t body_length = 0;
    std::uint32_t footnote_length = 0;
    std::uint32_t header_length = 0;
    std::vector<std::uint32_t> header_parts;  // one more than the parts: the end
    // Every character from the body's start to the end of the header story.
    std::vector<StoryCharacter> characters;
    // Whether they came from the walk that read the stories' text: each story's
    // characters then read, by the text model, exactly as that walk read the story.
    bool from_text_walk = false;

    std::uint32_t header_start() const { return body_length + footnote_length; }
};

// The paragraphs the characters [begin, end) of doc make by the text model, page numbers
// masked: what read_stories reads for a story that lies there.
std::vector<std::string> paragraphs_of(const DocCharacters& doc, std::uint32_t begin, std::uint32_t end);

}  // namespace kestrane::worddoc
