// The characters of the body, footnote and header stories, by the reader's own walk.
#include "worddoc/story_characters.h"

#include "worddoc/byte_range.h"
#include "worddoc/doc_reader.h"

namespace kestrane::worddoc {

Expected<DocCharacters> DocReader::read_characters(std::string_view bytes) {
    auto file = CompoundFile::open_bytes(bytes);
    if (!file) return file.reason();
    auto fib = prepare(*file);
    if (!fib) return fib.reason();
    DocCharacters out;
    out.body_length = fib->body_length;
    out.footnote_length = fib->footnote_length;
    out.header_length = fib->header_length;
    if (fib->header_length > 0) {
        auto table = slice(table_, fib->headers.fc, fib->headers.lcb);
        if (!table) return Reason::damaged;
        auto parts = Plc::make(*table, 0);
        if (!parts || parts->count() == 0) return Reason::damaged;
        for (std::size_t i = 0; i <= parts->count(); ++i) {
            // The last position may reach one past the story: the guard mark.
            const std::uint32_t at = std::min(parts->position(i), fib->header_length);
            if (parts->position(i) > fib->header_length + 1 || (!out.header_parts.empty() && at < out.header_parts.back()))
                return Reason::damaged;
            out.header_parts.push_back(at);
        }
    }
    const std::uint64_t end = std::uint64_t(fib->body_length) + fib->footnote_length + fib->header_length;
    if (end == 0) return out;
    if (end > pieces_.back().cp_end) return Reason::damaged;
    out.characters.reserve(static_cast<std::size_t>(end));
    CharacterList sink{out.characters};
    for (const Piece& piece : pieces_) {
        if (piece.cp >= end) break;
        const auto stop = static_cast<std::uint32_t>(std::min<std::uint64_t>(piece.cp_end, end));
        if (auto walked = walk_piece_into(piece, piece.cp, stop, sink); !walked) return walked.reason();
    }
    return out;
}

}  // namespace kestrane::worddoc
