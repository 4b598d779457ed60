// The characters of the body, footnote and header stories, by the reader's own walk.
#include "worddoc/story_characters.h"

#include <functional>

#include "worddoc/byte_range.h"
#include "worddoc/doc_reader.h"
#include "worddoc/header_parts.h"

namespace kestrane::worddoc {

Expected<DocCharacters> DocReader::read_characters(std::string_view bytes) {
    prepared_file_ = {};
    auto file = CompoundFile::open_bytes(bytes);
    if (!file) return file.reason();
    if (auto fib = prepare(*file); !fib) return fib.reason();
    return read_characters();
}

Expected<DocCharacters> DocReader::read_characters() {
    if (!prepared_) return Reason::damaged;
    const Fib* fib = &*prepared_;
    DocCharacters out;
    out.body_length = fib->body_length;
    out.footnote_length = fib->footnote_length;
    out.header_length = fib->header_length;
    auto parts = read_header_parts(table_, *fib);
    if (!parts) return parts.reason();
    out.header_parts = std::move(*parts);
    const std::uint64_t end = std::uint64_t(fib->body_length) + fib->footnote_length + fib->header_length;
    if (end == 0) return out;
    if (end > pieces_.back().cp_end) return Reason::damaged;
    if (kept_whole_) {
        // The stories' own walk kept them all.
        out.characters = std::move(kept_);
        out.from_text_walk = true;
        kept_whole_ = false;
        kept_.clear();
        return out;
    }
    out.characters.reserve(static_cast<std::size_t>(end));
    CharacterList sink{out.characters};
    for (const Piece& piece : pieces_) {
        if (piece.cp >= end) break;
        const auto stop = static_cast<std::uint32_t>(std::min<std::uint64_t>(piece.cp_end, end));
        if (auto walked = walk_piece_into(piece, piece.cp, stop, sink); !walked) return walked.reason();
    }
    return out;
}

std::vector<std::string> paragraphs_of(const DocCharacters& doc, std::uint32_t begin, std::uint32_t end) {
    std::vector<std::string> out;
    const std::function<void(std::string_view)> each = [&out](std::string_view text) { out.emplace_back(text); };
    BodyText text;
    text.begin(each, true);
    TextModelSink sink{text};
    for (std::uint32_t cp = begin; cp < end && cp < doc.characters.size(); ++cp) {
        const StoryCharacter& c = doc.characters[cp];
        switch (c.kind) {
            case CharacterKind::paragraph_end: sink.paragraph_end(cp, c.unit, false); break;
            case CharacterKind::row_end: sink.paragraph_end(cp, c.unit, true); break;
            case CharacterKind::section_end: sink.section_end(cp, c.unit); break;
            default: sink.character(cp, c.unit, c.kind);
        }
    }
    text.finish();
    return out;
}

}  // namespace kestrane::worddoc
