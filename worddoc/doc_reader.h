#pragma once
// The reader for locating in Word 97-2003 documents: the plain text of each body
// paragraph, by the text model of body_text.h, with buffers kept from one document to
// the next.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worddoc/body_text.h"
#include "worddoc/compound_file.h"
#include "docx/package/edit_restriction.h"
#include "worddoc/fib.h"
#include "worddoc/piece_table.h"
#include "worddoc/plc.h"
#include "worddoc/property_pages.h"
#include "worddoc/story_characters.h"

namespace kestrane::worddoc {

// Every story's paragraphs, as far as the reader's text model reads them.
struct DocStories {
    std::vector<std::string> body;
    // The header and footer story cut where PlcfHdd says each part starts: six
    // separators for the notes, then six for every section (even and odd header, even
    // and odd footer, first-page header and footer); an empty part is an inherited one.
    std::vector<std::vector<std::string>> headers;
    // The other stories (notes, comments, text boxes), one after another.
    std::vector<std::string> others;
    // Which headers and footers are shown: the even-page ones when the document has
    // different odd and even pages, a section's first-page ones when it has a title page.
    bool facing_pages = false;
    std::vector<bool> title_pages;  // one for each section
    // How the document restricts its own editing (doc_protection.h).
    docx::EditRestriction restriction = docx::EditRestriction::none;
};

// Where the first section's odd-page (default) header and footer lie among the parts.
inline constexpr std::size_t kFirstOddHeader = 7;
inline constexpr std::size_t kFirstOddFooter = 9;

class DocReader {
public:
    // Calls each(text) for every paragraph of the body in document order. On failure the
    // paragraphs given before it are to be disregarded: the document counts as unread.
    Expected<void> read(const std::filesystem::path& path, const std::function<void(std::string_view)>& each);
    // The same over a whole file's bytes.
    Expected<void> read_bytes(std::string_view file, const std::function<void(std::string_view)>& each);
    // Every story of a whole file's bytes, page-number results masked (body_text.h).
    // keep_characters: the walk also keeps the characters it gives the text model, for
    // read_characters() to hand on without walking the pieces again.
    Expected<DocStories> read_stories(std::string_view file, bool keep_characters = false);
    // The characters of the body, footnote and header stories of a whole file's bytes,
    // each as the text walk sees it (story_characters.cpp); without the bytes, those of
    // the document read last, which must have been read without failing (taken from its
    // stories' own walk when read_stories kept them).
    Expected<DocCharacters> read_characters(std::string_view file);
    Expected<DocCharacters> read_characters();
    // The WordDocument and table streams of file, when file (these very bytes, still
    // where they were) is the document read last and was read without failing.
    struct Streams {
        std::string_view word_document;
        std::string_view table;
    };
    std::optional<Streams> streams_of(std::string_view file) const;

private:
    Expected<void> read_compound(const CompoundFile& file, const std::function<void(std::string_view)>& each);
    // Reads the streams and tables the text walk needs.
    Expected<Fib> prepare(const CompoundFile& file);
    Expected<void> read_sections(FcLcb sections);
    // The header story's parts, from the story's first character start.
    Expected<void> read_headers(const Fib& fib, std::uint32_t start, DocStories& stories);
    // Each section's title-page switch, and the document's different odd and even pages.
    Expected<void> read_page_settings(const Fib& fib, DocStories& stories) const;
    // The paragraphs of the characters [begin, end), given to each.
    Expected<void> walk(std::uint32_t begin, std::uint32_t end, const std::function<void(std::string_view)>& each,
                        bool mask_page_numbers = false);
    Expected<void> walk_piece(const Piece& piece, std::uint32_t begin, std::uint32_t end);
    // The same, keeping each character in kept_ as well.
    Expected<void> walk_piece_keeping(const Piece& piece, std::uint32_t begin, std::uint32_t end);
    // The walk of one piece, handing each character to sink: character(cp, unit, kind)
    // for those that end no paragraph, paragraph_end(cp, unit, row_end) for paragraph,
    // cell and row marks, section_end(cp, unit) for a section's end.
    template <class Sink>
    Expected<void> walk_piece_into(const Piece& piece, std::uint32_t begin, std::uint32_t end, Sink& sink);
    bool section_ends_at(std::uint32_t cp) const;

    std::optional<Fib> prepared_;  // of the document read last
    std::string_view prepared_file_;  // its bytes, when read from bytes
    std::string file_;
    std::string word_document_;
    std::string table_;
    std::vector<Piece> pieces_;
    std::vector<std::string_view> piece_groups_;  // into table_
    std::optional<Plc> sections_;
    PropertyPages characters_;
    PropertyPages paragraphs_;
    BodyText text_;
    // With keeping_, the walk's characters from the first position on; whole while every
    // one came in order of position, none missing.
    bool keeping_ = false;
    bool kept_whole_ = false;
    std::vector<StoryCharacter> kept_;
};

}  // namespace kestrane::worddoc
