#include "doc/doc_reader.h"

#include <algorithm>

#include "doc/byte_range.h"
#include "docx/package/package.h"
#include "docx/package/whole_file.h"

namespace kestrane::doc {

namespace {

constexpr std::size_t kSedSize = 12;

}  // namespace

Expected<void> DocReader::read(const std::filesystem::path& path,
                               const std::function<void(std::string_view)>& each) {
    switch (docx::read_whole_file(path, file_, docx::kInMemoryLimit)) {
        case docx::WholeFile::cannot_open: return Reason::cannot_open;
        case docx::WholeFile::read: return read_bytes(file_, each);
        case docx::WholeFile::too_large: break;
    }
    auto file = CompoundFile::open_file(path);
    if (!file) return file.reason();
    return read_compound(*file, each);
}

Expected<void> DocReader::read_bytes(std::string_view bytes, const std::function<void(std::string_view)>& each) {
    auto file = CompoundFile::open_bytes(bytes);
    if (!file) return file.reason();
    return read_compound(*file, each);
}

Expected<void> DocReader::read_compound(const CompoundFile& file,
                                        const std::function<void(std::string_view)>& each) {
    if (auto read = file.read("WordDocument", word_document_, true); !read) return read;
    auto fib = read_fib(word_document_);
    if (!fib) return fib.reason();
    if (auto read = file.read(fib->table_one ? "1Table" : "0Table", table_); !read) return read;
    if (auto read = read_pieces(table_, fib->piece_table, pieces_, piece_groups_); !read) return read;
    if (auto read = read_sections(fib->sections); !read) return read;
    if (auto read = characters_.reset(word_document_, table_, fib->character_pages, PageKind::character); !read)
        return read;
    if (auto read = paragraphs_.reset(word_document_, table_, fib->paragraph_pages, PageKind::paragraph); !read)
        return read;
    text_.begin(each);
    if (auto walked = walk(fib->body_length); !walked) return walked;
    text_.finish();
    return {};
}

Expected<void> DocReader::read_sections(FcLcb sections) {
    sections_.reset();
    if (sections.lcb == 0) return {};
    auto bytes = slice(table_, sections.fc, sections.lcb);
    if (!bytes) return Reason::damaged;
    sections_ = Plc::make(*bytes, kSedSize);
    if (!sections_) return Reason::damaged;
    return {};
}

bool DocReader::section_ends_at(std::uint32_t cp) const {
    if (!sections_) return false;
    const std::size_t i = sections_->find(cp);
    return i < sections_->count() && sections_->position(i + 1) == cp + 1;
}

Expected<void> DocReader::walk(std::uint32_t body_length) {
    if (pieces_.back().cp_end < body_length) return Reason::damaged;
    for (const Piece& piece : pieces_) {
        if (piece.cp >= body_length) break;
        if (auto walked = walk_piece(piece, std::min(piece.cp_end, body_length)); !walked) return walked;
    }
    return {};
}

}  // namespace kestrane::doc
