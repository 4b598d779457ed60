// The characters of one piece of the body, with the properties that decide what they are.
#include <algorithm>
#include <array>

#include "worddoc/byte_range.h"
#include "worddoc/code_page_1252.h"
#include "worddoc/doc_reader.h"
#include "worddoc/sprm.h"
#include "worddoc/story_characters.h"

namespace kestrane::worddoc {

namespace {

constexpr char16_t kParagraphMark = 0x0D;
constexpr char16_t kCellMark = 0x07;
constexpr char16_t kSectionMark = 0x0C;

// The switches of the groups met last, by where the group lies: runs of like properties
// share one group on their page, and reading it anew for each run is most of the cost.
class SwitchCache {
public:
    const Switches& of(std::string_view grpprl) {
        for (const auto& e : entries_)
            if (e.data == grpprl.data() && e.size == grpprl.size()) return e.switches;
        Entry& e = entries_[next_++ % entries_.size()];
        e = {grpprl.data(), grpprl.size(), read_switches(grpprl)};
        return e.switches;
    }

private:
    struct Entry {
        const char* data = nullptr;
        std::size_t size = 0;
        Switches switches;
    };
    std::array<Entry, 8> entries_{};
    std::size_t next_ = 0;
};

// The text model's side with each character kept, as long as they come in order.
struct KeepingSink {
    BodyText& text;
    std::vector<StoryCharacter>& kept;
    bool& whole;
    void keep(std::uint32_t cp, char16_t unit, CharacterKind kind) {
        if (cp == kept.size()) kept.push_back({cp, unit, kind});
        else whole = false;
    }
    void character(std::uint32_t cp, char16_t unit, CharacterKind kind) {
        keep(cp, unit, kind);
        text.character(unit, kind != CharacterKind::text);
    }
    void paragraph_end(std::uint32_t cp, char16_t unit, bool row_end) {
        keep(cp, unit, row_end ? CharacterKind::row_end : CharacterKind::paragraph_end);
        text.paragraph_end(row_end);
    }
    void section_end(std::uint32_t cp, char16_t unit) {
        keep(cp, unit, CharacterKind::section_end);
        text.paragraph_end(false);
    }
    std::size_t plain_text(std::uint32_t cp, const char* units, std::size_t count, bool compressed) {
        const std::size_t n = text.plain_units(units, count, compressed);
        if (n == 0) return 0;
        if (cp != kept.size()) {
            whole = false;
            return n;
        }
        kept.resize(cp + n);
        StoryCharacter* out = kept.data() + cp;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = {cp + static_cast<std::uint32_t>(i), piece_unit(units, i, compressed), CharacterKind::text};
        return n;
    }
};

}  // namespace

Expected<void> DocReader::walk_piece(const Piece& piece, std::uint32_t begin, std::uint32_t end) {
    TextModelSink sink{text_};
    return walk_piece_into(piece, begin, end, sink);
}

Expected<void> DocReader::walk_piece_keeping(const Piece& piece, std::uint32_t begin, std::uint32_t end) {
    KeepingSink sink{text_, kept_, kept_whole_};
    return walk_piece_into(piece, begin, end, sink);
}

template <class Sink>
Expected<void> DocReader::walk_piece_into(const Piece& piece, std::uint32_t begin, std::uint32_t end, Sink& sink) {
    const std::uint32_t width = piece.compressed ? 1 : 2;
    const std::string_view wd = word_document_;
    if (!fits(wd, piece.offset, std::uint64_t(end - piece.cp) * width)) return Reason::damaged;

    std::array<char, 3> single;
    const auto piece_grpprl = piece_properties(piece.prm, piece_groups_, single);
    if (!piece_grpprl) return Reason::damaged;
    // The piece's own modifiers win over those of its runs and paragraphs.
    const Switches over = read_switches(*piece_grpprl);

    SwitchCache cache, paragraph_cache;  // apart, so that paragraphs do not push out runs
    std::uint32_t cp = begin;
    std::uint32_t fc = piece.offset + (begin - piece.cp) * width;
    while (cp < end) {
        // One run of like character properties at a time.
        auto run = characters_.at(fc);
        if (!run) return run.reason();
        // Deleted text, special characters and symbols (which have no text of their own
        // in the .docx model either) are left out.
        const Switches& props = cache.of(run->grpprl);
        const CharacterKind kind = is_on(over.deleted, props.deleted)   ? CharacterKind::deleted
                                   : is_on(over.special, props.special) ? CharacterKind::special
                                   : is_on(over.symbol, props.symbol)   ? CharacterKind::symbol
                                                                        : CharacterKind::text;
        const std::uint64_t run_chars = (std::uint64_t(run->end) - fc + width - 1) / width;
        const std::uint32_t stop = static_cast<std::uint32_t>(std::min<std::uint64_t>(end, cp + run_chars));
        while (cp < stop) {
            // Most characters are plain text, taken many at a time; a mark or any other
            // character goes on its own.
            if (kind == CharacterKind::text) {
                const auto taken = static_cast<std::uint32_t>(sink.plain_text(cp, wd.data() + fc, stop - cp, piece.compressed));
                cp += taken;
                fc += taken * width;
                if (cp == stop) break;
            }
            const char16_t unit = piece.compressed ? from_code_page_1252(byte_at(wd, fc)) : get16(wd, fc);
            if (unit == kParagraphMark || unit == kCellMark) {
                // A row's end mark is told from a cell's by its paragraph's properties.
                auto paragraph = paragraphs_.at(fc);
                if (!paragraph) return paragraph.reason();
                const Switches& marks = paragraph_cache.of(paragraph->grpprl);
                sink.paragraph_end(cp, unit,
                                   is_on(over.row_end, marks.row_end) || is_on(over.inner_row_end, marks.inner_row_end));
            } else if (unit == kSectionMark && section_ends_at(cp)) {
                sink.section_end(cp, unit);
            } else {
                sink.character(cp, unit, kind);
            }
            ++cp;
            fc += width;
        }
    }
    return {};
}

// The walk of story_characters.cpp.
template Expected<void> DocReader::walk_piece_into<CharacterList>(const Piece&, std::uint32_t, std::uint32_t,
                                                                  CharacterList&);

}  // namespace kestrane::worddoc
