#include "worddoc/doc_reader.h"

#include <algorithm>

#include "worddoc/byte_range.h"
#include "worddoc/doc_protection.h"
#include "worddoc/header_parts.h"
#include "worddoc/sprm.h"
#include "worddoc/word6_reader.h"
#include "docx/package/content_kind.h"
#include "docx/package/package.h"
#include "docx/package/whole_file.h"

namespace kestrane::worddoc {

namespace {

constexpr std::size_t kSedSize = 12;

// What an encrypted document leaves in the compound file instead of (or beside) its
// text: an encrypted package (a password-protected .docx), or the storages and streams
// of rights management.
constexpr const char* kEncryptedEntries[] = {"EncryptedPackage", "EncryptionInfo", "\x06" "DataSpaces",
                                             "\x09" "DRMContent"};

bool holds_encrypted_content(const CompoundFile& file) {
    for (const char* name : kEncryptedEntries)
        if (file.has(name)) return true;
    return false;
}

// Bytes that are no compound file are named by what they hold, when that is known.
Expected<CompoundFile> open_compound(std::string_view bytes) {
    auto file = CompoundFile::open_bytes(bytes);
    if (!file && file.reason() == Reason::not_doc) return docx::unreadable_reason(bytes, Reason::not_doc);
    return file;
}

}  // namespace

Expected<void> DocReader::read(const std::filesystem::path& path,
                               const std::function<void(std::string_view)>& each) {
    prepared_file_ = {};
    switch (docx::read_whole_file(path, file_, docx::kInMemoryLimit)) {
        case docx::WholeFile::cannot_open: return Reason::cannot_open;
        case docx::WholeFile::read: return read_bytes(file_, each);
        case docx::WholeFile::too_large: break;
    }
    auto file = CompoundFile::open_file(path);
    if (!file && file.reason() == Reason::not_doc) {
        std::string head;
        if (docx::read_file_start(path, head, docx::kContentHeadSize) != docx::WholeFile::read) return Reason::not_doc;
        return docx::unreadable_reason(head, Reason::not_doc);
    }
    if (!file) return file.reason();
    return read_compound(*file, each);
}

Expected<void> DocReader::read_bytes(std::string_view bytes, const std::function<void(std::string_view)>& each) {
    prepared_file_ = {};
    auto file = open_compound(bytes);
    if (!file) return file.reason();
    return read_compound(*file, each);
}

Expected<Fib> DocReader::prepare(const CompoundFile& file) {
    prepared_.reset();
    prepared_file_ = {};
    keeping_ = kept_whole_ = false;
    kept_.clear();
    // Rights management may leave a stand-in WordDocument beside the protected content.
    if (holds_encrypted_content(file)) return Reason::encrypted;
    if (auto read = file.read("WordDocument", word_document_, true); !read) return read.reason();
    auto fib = read_fib(word_document_);
    if (!fib) return fib.reason();
    if (auto read = file.read(fib->table_one ? "1Table" : "0Table", table_); !read) return read.reason();
    if (auto read = read_pieces(table_, fib->piece_table, pieces_, piece_groups_); !read) return read.reason();
    if (auto read = read_sections(fib->sections); !read) return read.reason();
    if (auto read = characters_.reset(word_document_, table_, fib->character_pages, PageKind::character); !read)
        return read.reason();
    if (auto read = paragraphs_.reset(word_document_, table_, fib->paragraph_pages, PageKind::paragraph); !read)
        return read.reason();
    prepared_ = *fib;
    return fib;
}

Expected<void> DocReader::read_compound(const CompoundFile& file,
                                        const std::function<void(std::string_view)>& each) {
    auto fib = prepare(file);
    // Word 6 and Word 95 have a block and tables of their own (word6_reader.h).
    if (!fib && fib.reason() == Reason::old_word) return read_word6_body(word_document_, text_, each);
    if (!fib) return fib.reason();
    return walk(0, fib->body_length, each);
}

Expected<DocStories> DocReader::read_stories(std::string_view bytes, bool keep_characters) {
    prepared_file_ = {};
    auto file = open_compound(bytes);
    if (!file) return file.reason();
    auto fib = prepare(*file);
    if (!fib) return fib.reason();
    // The characters read_characters gives: the body, footnote and header stories.
    keeping_ = kept_whole_ = keep_characters;
    // Room for them, but no more than the stream's bytes could hold: the lengths are the
    // file's own claims, checked only as the walk reaches them.
    if (keep_characters)
        kept_.reserve(std::min<std::uint64_t>(std::uint64_t(fib->body_length) + fib->footnote_length + fib->header_length,
                                              word_document_.size()));
    DocStories stories;
    auto into = [](std::vector<std::string>& list) {
        return [&list](std::string_view text) { list.emplace_back(text); };
    };
    if (auto walked = walk(0, fib->body_length, into(stories.body), true); !walked) return walked.reason();
    std::uint32_t at = fib->body_length;
    if (auto walked = walk(at, at + fib->footnote_length, into(stories.others), true); !walked) return walked.reason();
    at += fib->footnote_length;
    // The header story, part by part.
    if (auto read = read_headers(*fib, at, stories); !read) return read.reason();
    at += fib->header_length;
    keeping_ = false;
    kept_whole_ = kept_whole_ && kept_.size() == at;
    if (auto read = read_page_settings(*fib, stories); !read) return read.reason();
    for (std::uint32_t length : {fib->comment_length, fib->endnote_length, fib->textbox_length,
                                 fib->header_textbox_length}) {
        if (auto walked = walk(at, at + length, into(stories.others), true); !walked) return walked.reason();
        at += length;
    }
    prepared_file_ = bytes;
    return stories;
}

std::optional<DocReader::Streams> DocReader::streams_of(std::string_view file) const {
    if (!prepared_ || file.empty() || file.data() != prepared_file_.data() || file.size() != prepared_file_.size())
        return std::nullopt;
    return Streams{word_document_, table_};
}

Expected<void> DocReader::read_headers(const Fib& fib, std::uint32_t start, DocStories& stories) {
    auto bounds = read_header_parts(table_, fib);
    if (!bounds) return bounds.reason();
    // The characters before the first part (all of them when there is none: a guard mark
    // alone) belong to no header, but an editor walks them too: a document reads only
    // when each of its characters does.
    const std::uint32_t unparted = bounds->empty() ? fib.header_length : std::min((*bounds)[0], fib.header_length);
    if (auto walked = walk(start, start + unparted, [](std::string_view) {}); !walked) return walked.reason();
    for (std::size_t i = 0; i + 1 < bounds->size(); ++i) {
        auto& part = stories.headers.emplace_back();
        if (auto walked = walk(start + (*bounds)[i], start + (*bounds)[i + 1],
                               [&part](std::string_view text) { part.emplace_back(text); }, true);
            !walked)
            return walked.reason();
    }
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

Expected<void> DocReader::read_page_settings(const Fib& fib, DocStories& stories) const {
    if (fib.dop.lcb >= 1) {
        auto dop = slice(table_, fib.dop.fc, 1);
        if (!dop) return Reason::damaged;
        stories.facing_pages = (static_cast<unsigned char>((*dop)[0]) & 1) != 0;
        stories.restriction = doc_protection(table_, fib);
    }
    if (!sections_) return {};
    for (std::size_t i = 0; i < sections_->count(); ++i) {
        // The section's properties (a size and a group of modifiers), unless it has none.
        const std::uint32_t sepx = get32(sections_->element(i), 2);
        bool title_page = false;
        if (sepx != 0xFFFFFFFF) {
            auto size = slice(word_document_, sepx, 2);
            if (!size) return Reason::damaged;
            auto grpprl = slice(word_document_, std::uint64_t(sepx) + 2, get16(*size, 0));
            if (!grpprl) return Reason::damaged;
            auto operand = find_sprm(*grpprl, kSprmSFTitlePage);
            title_page = operand && !operand->empty() && (*operand)[0] != 0;
        }
        stories.title_pages.push_back(title_page);
    }
    return {};
}

bool DocReader::section_ends_at(std::uint32_t cp) const {
    if (!sections_) return false;
    const std::size_t i = sections_->find(cp);
    return i < sections_->count() && sections_->position(i + 1) == cp + 1;
}

Expected<void> DocReader::walk(std::uint32_t begin, std::uint32_t end,
                               const std::function<void(std::string_view)>& each, bool mask_page_numbers) {
    if (begin >= end) return {};
    if (pieces_.back().cp_end < end) return Reason::damaged;
    text_.begin(each, mask_page_numbers);
    for (const Piece& piece : pieces_) {
        if (piece.cp >= end) break;
        if (piece.cp_end <= begin) continue;
        const std::uint32_t from = std::max(piece.cp, begin), to = std::min(piece.cp_end, end);
        if (auto walked = keeping_ ? walk_piece_keeping(piece, from, to) : walk_piece(piece, from, to); !walked)
            return walked;
    }
    text_.finish();
    return {};
}

}  // namespace kestrane::worddoc
