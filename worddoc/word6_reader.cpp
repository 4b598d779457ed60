#include "worddoc/word6_reader.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "worddoc/byte_range.h"
#include "worddoc/code_page_1252.h"
#include "worddoc/code_page_text.h"
#include "worddoc/piece_table.h"
#include "worddoc/plc.h"
#include "worddoc/property_pages.h"
#include "worddoc/word6_sprm.h"

namespace kestrane::worddoc {

namespace {

// The block's magic numbers (Word 6's, and those of Word 95's East Asian editions) and
// the versions Word 6 and Word 95 wrote. (Word 97's number with an old version is not
// taken for Word 6's layout.)
constexpr std::uint16_t kIdents[] = {0xA5DC, 0xA697, 0xA699};
constexpr std::uint16_t kVersionFirst = 101;
constexpr std::uint16_t kVersionLast = 105;
constexpr std::uint16_t kEncrypted = 0x0100;
constexpr std::uint16_t kExtendedCharacters = 0x1000;  // the text is 16-bit (East Asian editions)

// Where the block holds what this reader needs: 16-bit values, 32-bit values, and the
// offset/length pairs (in the same order as Word 97's, from 0x58 on).
constexpr std::size_t kLid = 0x06, kFlags = 0x0A, kChse = 0x14, kFcMin = 0x18, kFcMac = 0x1C;
constexpr std::size_t kCcpText = 0x34;  // then footnotes, headers, macros, comments, endnotes, text boxes
constexpr std::size_t kStoryCount = 8;
constexpr std::size_t kPairs = 0x58;
constexpr std::size_t kPlcfSed = 6, kPlcfBteChpx = 12, kPlcfBtePapx = 13, kSttbfFfn = 15, kClx = 33;
constexpr std::size_t kCpnBteChp = 0x18E, kCpnBtePap = 0x190;
constexpr std::size_t kBlockSize = 0x192;

constexpr std::size_t kSedSize = 12;
constexpr std::size_t kPageSize = 512;
constexpr std::size_t kPapxEntrySize = 7;  // one offset byte, six of layout hints

constexpr std::uint8_t kParagraphMark = 0x0D;
constexpr std::uint8_t kCellMark = 0x07;
constexpr std::uint8_t kSectionMark = 0x0C;

struct Word6Fib {
    std::uint16_t lid = 0, chse = 0;
    bool wide = false;
    std::uint32_t fc_min = 0, fc_mac = 0;
    std::uint32_t body_length = 0;
    FcLcb clx, sections, character_pages, paragraph_pages, fonts;
    std::uint16_t character_page_count = 0, paragraph_page_count = 0;
};

Expected<Word6Fib> read_block(std::string_view wd) {
    if (!fits(wd, 0, kBlockSize)) return Reason::damaged;
    const std::uint16_t version = get16(wd, 2);
    if (std::find(std::begin(kIdents), std::end(kIdents), get16(wd, 0)) == std::end(kIdents) ||
        version < kVersionFirst || version > kVersionLast)
        return Reason::old_word;
    if (get16(wd, kFlags) & kEncrypted) return Reason::encrypted;
    Word6Fib fib;
    fib.lid = get16(wd, kLid);
    fib.wide = (get16(wd, kFlags) & kExtendedCharacters) != 0;
    fib.chse = get16(wd, kChse);
    fib.fc_min = get32(wd, kFcMin);
    fib.fc_mac = get32(wd, kFcMac);
    if (fib.fc_min > fib.fc_mac || fib.fc_mac > wd.size()) return Reason::damaged;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < kStoryCount; ++i) total += get32(wd, kCcpText + i * 4);
    fib.body_length = get32(wd, kCcpText);
    if (total > 0x7FFFFFFF) return Reason::damaged;
    auto pair = [&](std::size_t index) { return FcLcb{get32(wd, kPairs + index * 8), get32(wd, kPairs + index * 8 + 4)}; };
    fib.clx = pair(kClx);
    fib.sections = pair(kPlcfSed);
    fib.character_pages = pair(kPlcfBteChpx);
    fib.paragraph_pages = pair(kPlcfBtePapx);
    fib.fonts = pair(kSttbfFfn);
    fib.character_page_count = get16(wd, kCpnBteChp);
    fib.paragraph_page_count = get16(wd, kCpnBtePap);
    return fib;
}

// The property pages of one kind: a PlcBte of 16-bit page numbers, each page laid out as
// Word 97's but for its paragraph entries of seven bytes.
class Word6Pages {
public:
    Expected<void> reset(std::string_view wd, FcLcb bte, std::uint16_t page_count, PageKind kind) {
        wd_ = wd;
        kind_ = kind;
        if (bte.lcb == 0) return page_count == 0 ? Expected<void>{} : Expected<void>{Reason::old_word};
        auto bytes = slice(wd, bte.fc, bte.lcb);
        if (!bytes) return Reason::damaged;
        plc_ = Plc::make(*bytes, 2);
        if (!plc_) return Reason::damaged;
        // Pages past the table's last, which Word 6 may leave out of it, are not read.
        if (plc_->count() < page_count) return Reason::old_word;
        return {};
    }

    // The modifiers in force at fc, and where they may change.
    Expected<Stretch> at(std::uint32_t fc) const {
        Stretch stretch;
        if (!plc_ || plc_->count() == 0) return stretch;
        const std::size_t i = plc_->find(fc);
        if (i == plc_->count()) {
            if (fc < plc_->position(0)) stretch.end = plc_->position(0);
            return stretch;
        }
        auto page = slice(wd_, std::uint64_t(get16(plc_->element(i), 0)) * kPageSize, kPageSize);
        if (!page) return Reason::damaged;
        const std::uint32_t limit = plc_->position(i + 1);
        const std::size_t n = byte_at(*page, kPageSize - 1);
        const std::size_t entry_size = kind_ == PageKind::character ? 1 : kPapxEntrySize;
        const std::size_t entries_at = (n + 1) * 4;
        if (entries_at + n * entry_size > kPageSize - 1) return Reason::damaged;
        // The run offsets must ascend, as Word 97's must (property_pages.cpp).
        for (std::size_t j = 0; j < n; ++j)
            if (get32(*page, j * 4) > get32(*page, (j + 1) * 4)) return Reason::damaged;
        stretch.end = limit;
        if (n == 0 || fc >= get32(*page, n * 4)) return stretch;
        if (fc < get32(*page, 0)) {
            stretch.end = std::min(limit, get32(*page, 0));
            return stretch;
        }
        std::size_t low = 0, high = n;
        while (high - low > 1) {
            const std::size_t mid = low + (high - low) / 2;
            if (get32(*page, mid * 4) <= fc) low = mid;
            else high = mid;
        }
        stretch.end = std::min(limit, get32(*page, high * 4));
        const std::size_t offset = std::size_t(byte_at(*page, entries_at + low * entry_size)) * 2;
        if (offset == 0) return stretch;
        if (!fits(*page, offset, 1)) return Reason::damaged;
        const std::size_t size = byte_at(*page, offset);
        // A run's modifiers follow their size in bytes; a paragraph's, its size in 16-bit
        // words and its 16-bit style index.
        auto entry = slice(*page, offset + 1, kind_ == PageKind::character ? size : size * 2);
        if (!entry) return Reason::damaged;
        stretch.grpprl = kind_ == PageKind::character ? *entry : entry->substr(std::min<std::size_t>(2, entry->size()));
        return stretch;
    }

private:
    std::string_view wd_;
    std::optional<Plc> plc_;
    PageKind kind_ = PageKind::character;
};

// A piece's own modifiers: a group of the piece table by its index, or one modifier
// (code and operand) in the descriptor itself.
Expected<Word6Properties> piece_properties(std::uint16_t prm, const std::vector<std::string_view>& groups) {
    if (prm & 1) {
        const std::size_t index = prm >> 1;
        if (index >= groups.size()) return Reason::damaged;
        return read_word6_properties(groups[index]);
    }
    const char single[2] = {static_cast<char>(prm >> 1 & 0x7F), static_cast<char>(prm >> 8)};
    return read_word6_properties(std::string_view(single, 2));
}

// The code page of a font's character set (a Windows charset), or 0 for the default
// one, which leaves it to the document's language.
unsigned charset_code_page(std::uint8_t charset) {
    switch (charset) {
        case 0: case 2: return 1252;  // ANSI; a symbol font's bytes stand for themselves
        case 77: return 10000;
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        default: return 0;
    }
}

bool double_byte(unsigned code_page) {
    return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950;
}

// The character set of each font of the font table: a 16-bit size of the whole, then
// each font's size less one, its pitch and family, weight (16 bits), character set...
Expected<std::vector<std::uint8_t>> font_charsets(std::string_view wd, FcLcb fonts) {
    std::vector<std::uint8_t> charsets;
    if (fonts.lcb == 0) return charsets;
    auto bytes = slice(wd, fonts.fc, fonts.lcb);
    if (!bytes || bytes->size() < 2) return Reason::damaged;
    const std::size_t size = std::min<std::size_t>(get16(*bytes, 0), bytes->size());
    for (std::size_t at = 2; at < size;) {
        const std::size_t font_size = std::size_t(byte_at(*bytes, at)) + 1;
        if (font_size < 6 || !fits(*bytes, at, font_size)) return Reason::damaged;
        charsets.push_back(byte_at(*bytes, at + 4));
        at += font_size;
    }
    return charsets;
}

// The body's walk: runs of like character properties, each cut at its control
// characters; the text between goes through the code page of the run's font.
class Word6Walk {
public:
    Word6Walk(std::string_view wd, BodyText& text) : wd_(wd), text_(text) {}

    Expected<void> read(const std::function<void(std::string_view)>& each) {
        auto fib = read_block(wd_);
        if (!fib) return fib.reason();
        width_ = fib->wide ? 2 : 1;
        if (fib->clx.lcb == 0) {
            // A document saved whole: its text in one stretch from fcMin.
            Piece whole;
            whole.cp_end = (fib->fc_mac - fib->fc_min) / width_;
            whole.offset = fib->fc_min;
            pieces_ = {whole};
        } else {
            if (auto read = read_pieces(wd_, fib->clx, pieces_, groups_); !read) return read.reason();
            // Word 6 marks no piece as 8-bit: one marked so is none of its.
            for (const Piece& piece : pieces_)
                if (piece.compressed) return Reason::damaged;
        }
        if (pieces_.back().cp_end < fib->body_length) return Reason::damaged;
        if (fib->sections.lcb != 0) {
            auto bytes = slice(wd_, fib->sections.fc, fib->sections.lcb);
            if (!bytes) return Reason::damaged;
            sections_ = Plc::make(*bytes, kSedSize);
            if (!sections_) return Reason::damaged;
        }
        if (auto read = characters_.reset(wd_, fib->character_pages, fib->character_page_count, PageKind::character); !read)
            return read.reason();
        if (auto read = paragraphs_.reset(wd_, fib->paragraph_pages, fib->paragraph_page_count, PageKind::paragraph); !read)
            return read.reason();
        auto charsets = font_charsets(wd_, fib->fonts);
        if (!charsets) return charsets.reason();
        charsets_ = std::move(*charsets);
        language_code_page_ = word6_code_page(fib->lid, fib->chse);

        text_.begin(each);
        for (const Piece& piece : pieces_) {
            if (piece.cp >= fib->body_length) break;
            if (auto walked = walk_piece(piece, std::min(piece.cp_end, fib->body_length)); !walked) return walked;
        }
        text_.finish();
        return {};
    }

private:
    Expected<void> walk_piece(const Piece& piece, std::uint32_t end) {
        if (!fits(wd_, piece.offset, std::uint64_t(end - piece.cp) * width_)) return Reason::damaged;
        auto over = piece_properties(piece.prm, groups_);
        if (!over) return over.reason();
        std::uint32_t cp = piece.cp, fc = piece.offset;
        while (cp < end) {
            auto run = characters_.at(fc);
            if (!run) return run.reason();
            const Word6Properties props = read_word6_properties(run->grpprl);
            const Switches& a = over->switches;
            const Switches& b = props.switches;
            const bool left_out = is_on(a.deleted, b.deleted) || is_on(a.special, b.special) || is_on(a.symbol, b.symbol);
            auto code_page = text_code_page(over->font ? over->font : props.font);
            if (!code_page) return code_page.reason();
            const std::uint64_t run_chars = (std::uint64_t(run->end) - fc + width_ - 1) / width_;
            const std::uint32_t stop = static_cast<std::uint32_t>(std::min<std::uint64_t>(end, cp + run_chars));
            std::uint32_t text_from = fc;  // the start of the text not yet given
            for (; cp < stop; ++cp, fc += width_) {
                const char16_t unit = width_ == 1 ? byte_at(wd_, fc) : get16(wd_, fc);
                if (unit >= 0x20) continue;
                give_text(text_from, fc, *code_page, left_out);
                text_from = fc + width_;
                if (unit == kParagraphMark || unit == kCellMark) {
                    auto paragraph = paragraphs_.at(fc);
                    if (!paragraph) return paragraph.reason();
                    const Switches marks = read_word6_properties(paragraph->grpprl).switches;
                    text_.paragraph_end(is_on(a.row_end, marks.row_end));
                } else if (unit == kSectionMark && section_ends_at(cp)) {
                    text_.paragraph_end(false);
                } else {
                    text_.character(unit, left_out);
                }
            }
            give_text(text_from, fc, *code_page, left_out);
        }
        return {};
    }

    // The code page of a run's text by its font (the first font when it names none), or
    // by the document's language where the font's character set does not say, or where
    // it names the ANSI set in a document of an East Asian language (whose code page
    // reads ASCII alike, and Chinese typed in a Latin font as Word showed it); old_word
    // when the system cannot convert it.
    Expected<unsigned> text_code_page(std::optional<std::uint16_t> font) {
        const std::uint16_t index = font.value_or(0);
        const std::uint8_t charset = index < charsets_.size() ? charsets_[index] : 1;
        unsigned code_page = charset_code_page(charset);
        if (code_page == 0 || (charset == 0 && double_byte(language_code_page_))) code_page = language_code_page_;
        if (code_page == 1252 || width_ == 2) return code_page;
        auto& converter = converters_[code_page];
        if (!converter) {
            converter = std::make_unique<CodePageText>();
            if (!converter->open(code_page)) return Reason::old_word;
        }
        return code_page;
    }

    // The characters of the bytes [from, to), which hold no control character.
    void give_text(std::uint32_t from, std::uint32_t to, unsigned code_page, bool left_out) {
        if (from >= to) return;
        units_.clear();
        const std::string_view bytes = wd_.substr(from, to - from);
        if (width_ == 2) {
            for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) units_.push_back(get16(bytes, at));
        } else if (code_page == 1252) {
            for (char c : bytes) units_.push_back(from_code_page_1252(static_cast<std::uint8_t>(c)));
        } else {
            converters_[code_page]->decode(bytes, units_);
        }
        for (char16_t unit : units_) text_.character(unit, left_out);
    }

    bool section_ends_at(std::uint32_t cp) const {
        if (!sections_) return false;
        const std::size_t i = sections_->find(cp);
        return i < sections_->count() && sections_->position(i + 1) == cp + 1;
    }

    std::string_view wd_;
    BodyText& text_;
    std::uint32_t width_ = 1;  // bytes a character: 2 where the block says the text is 16-bit
    std::vector<Piece> pieces_;
    std::vector<std::string_view> groups_;
    std::optional<Plc> sections_;
    Word6Pages characters_, paragraphs_;
    std::vector<std::uint8_t> charsets_;
    unsigned language_code_page_ = 1252;
    std::map<unsigned, std::unique_ptr<CodePageText>> converters_;
    std::u16string units_;
};

}  // namespace

unsigned word6_code_page(std::uint16_t lid, std::uint16_t chse) {
    if (chse == 256) return 10000;
    const unsigned language = lid & 0x3FF, sublanguage = lid >> 10;
    switch (language) {
        case 0x04: return sublanguage == 0x02 || sublanguage == 0x04 ? 936 : 950;  // China, Singapore; else Big5
        case 0x11: return 932;
        case 0x12: return 949;
        case 0x02: case 0x19: case 0x22: case 0x23: case 0x2F: return 1251;
        case 0x1A: return sublanguage == 0x03 ? 1251 : 1250;  // Serbian in Cyrillic; Croatian, Serbian in Latin
        case 0x05: case 0x0E: case 0x15: case 0x18: case 0x1B: case 0x1C: case 0x24: return 1250;
        case 0x08: return 1253;
        case 0x1F: return 1254;
        case 0x0D: return 1255;
        case 0x01: return 1256;
        case 0x25: case 0x26: case 0x27: return 1257;
        case 0x2A: return 1258;
        case 0x1E: return 874;
        default: return 1252;
    }
}

Expected<void> read_word6_body(std::string_view word_document, BodyText& text,
                               const std::function<void(std::string_view)>& each) {
    return Word6Walk(word_document, text).read(each);
}

}  // namespace kestrane::worddoc
