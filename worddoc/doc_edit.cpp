#include "worddoc/doc_edit.h"

#include <algorithm>
#include <array>

#include "worddoc/byte_range.h"
#include "worddoc/code_page_1252.h"
#include "worddoc/compound_file.h"
#include "worddoc/compound_writer.h"
#include "worddoc/cp_structures.h"
#include "worddoc/fib.h"
#include "worddoc/page_writer.h"
#include "worddoc/piece_table.h"
#include "worddoc/property_pages.h"
#include "worddoc/sprm.h"

namespace kestrane::worddoc {

namespace {

using docx::Expected;
using docx::Reason;

constexpr std::size_t kPageSize = 512;
constexpr std::uint32_t kCompressed = 0x40000000;
constexpr std::uint16_t kComplex = 0x0004;  // the last save was a fast (incremental) one
constexpr std::size_t kFlagsAt = 10;
constexpr std::size_t kCbMac = 0;           // 32-bit value: the stream's meaningful bytes
// The 32-bit values holding each story's length, in story order.
constexpr std::array<std::size_t, kStoryCount> kStoryLengthAt = {3, 4, 5, 7, 8, 9, 10};
constexpr std::uint8_t kPcdt = 0x02;
constexpr std::size_t kPcdSize = 8;

void put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}
void append16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void append32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Characters that new text may not hold: marks that end paragraphs, cells, sections and
// pages, field marks, and the other controls that stand for objects. Tabs, line breaks
// and the special hyphens are text.
bool structural(char16_t unit) {
    return unit < 0x20 && unit != 0x09 && unit != 0x0B && unit != 0x1E && unit != 0x1F;
}

// One edit with the story it lies in.
struct Placed {
    const TextEdit* edit;
    std::size_t story;
    std::int64_t delta;  // the change in length
    // The character whose properties the new text takes: the first replaced one; for an
    // insertion the one before, unless that is a mark or control (or the story starts
    // there): then the one after, and the insertion belongs to what starts there.
    std::uint32_t source;
    bool joins_next;
};

// Where position p (counted from origin) goes when the edits [first, last) are applied:
// after a replaced range it moves by the change in length, inside one it stays inside the
// new text. At an insertion point a position naming a character (marks) moves with it;
// a boundary moves unless the insertion joins what starts there.
std::uint32_t shifted(std::uint32_t p, const Placed* first, const Placed* last, std::uint32_t origin, bool marks) {
    const std::uint64_t at = std::uint64_t(p) + origin;
    std::int64_t moved = 0;
    for (const Placed* e = first; e != last; ++e) {
        const std::uint32_t b = e->edit->begin, en = e->edit->end;
        if (b == en) {
            if (at < b || (at == b && !marks && e->joins_next)) break;
            moved += e->delta;
        } else if (at <= b) {
            break;
        } else if (at >= en) {
            moved += e->delta;
        } else {
            moved += static_cast<std::int64_t>(std::min<std::uint64_t>(at - b, e->edit->text.size())) -
                     static_cast<std::int64_t>(at - b);
            break;
        }
    }
    return static_cast<std::uint32_t>(std::int64_t(p) + moved);
}

struct OutPiece {
    std::uint32_t length;
    std::uint32_t fc;  // as the descriptor stores it
    std::uint16_t flags;
    std::uint16_t prm;
};

class Editor {
public:
    Expected<std::string> run(std::string_view file, const std::vector<TextEdit>& edits);
    // The same over the file's streams, read already.
    Expected<std::string> run(std::string_view file, std::string_view word_document, std::string_view table,
                              const std::vector<TextEdit>& edits);
    const std::string& detail() const { return detail_; }

private:
    Reason refuse(std::string what) const {
        detail_ = std::move(what);
        return Reason::doc_structure_kept;
    }
    Expected<void> place(const std::vector<TextEdit>& edits);
    // The edits that move a table's positions: those of its own story, or all of them.
    std::vector<Placed> edits_moving(const CpStructure& s) const;
    Expected<void> check_structures() const;
    const Piece* piece_at(std::uint32_t cp) const;
    std::uint32_t fc_of(const Piece& piece, std::uint32_t cp) const {
        return piece.offset + (cp - piece.cp) * (piece.compressed ? 1 : 2);
    }
    Expected<char16_t> unit_at(std::uint32_t cp) const;
    // Whether the character's properties (its piece's and its run's) leave it text: not
    // deleted, special or a symbol.
    Expected<bool> visible(std::uint32_t cp) const;
    Expected<void> append_text_and_pages();
    void splice_pieces();
    void shift_structures();
    void write_bte(std::size_t pair, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pages);
    void update_fib();

    std::string_view wd_, table_in_;  // the original streams, read here or given
    std::string wd_read_, table_read_;
    Fib fib_;
    std::vector<Piece> pieces_;
    std::vector<std::string_view> groups_;
    std::array<std::uint32_t, kStoryCount> starts_{}, lengths_{};
    std::uint32_t total_ = 0;
    std::vector<Placed> placed_;
    PropertyPages characters_, paragraphs_;

    std::string wd_out_, table_out_;
    std::vector<std::uint32_t> text_at_;  // each edit's new text in wd_out_
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chp_pages_, pap_pages_;  // (last fc, page number)
    mutable std::string detail_;  // what made the edit refused, for developers
};

Expected<void> Editor::place(const std::vector<TextEdit>& edits) {
    std::uint32_t previous_end = 0;
    for (const TextEdit& edit : edits) {
        if (edit.begin > edit.end || edit.begin < previous_end) return refuse("edits out of order or overlapping");
        previous_end = edit.end;
        if (std::any_of(edit.text.begin(), edit.text.end(), structural)) return refuse("a mark in the new text");
        // The story the edit lies in; an insertion where one story ends and the next starts
        // belongs to the next.
        std::size_t story = kStoryCount;
        for (std::size_t s = 0; s < kStoryCount && story == kStoryCount; ++s) {
            const std::uint32_t end = starts_[s] + lengths_[s];
            if (lengths_[s] > 0 && edit.begin >= starts_[s] && edit.begin < end && edit.end <= end) story = s;
        }
        for (std::size_t s = 0; s < kStoryCount && story == kStoryCount; ++s)
            if (lengths_[s] > 0 && edit.begin == edit.end && edit.begin == starts_[s] + lengths_[s]) story = s;
        if (story == kStoryCount) return refuse("an edit across stories or past the text");
        // The replaced text may hold no mark and no special character of a structure. An
        // edit that gives the text it replaces changes nothing and is left out.
        bool same = edit.text.size() == edit.end - edit.begin;
        for (std::uint32_t cp = edit.begin; cp < edit.end; ++cp) {
            auto unit = unit_at(cp);
            if (!unit) return unit.reason();
            if (structural(*unit)) return refuse("a mark in the replaced text");
            same = same && edit.text[cp - edit.begin] == *unit;
        }
        if (same) continue;
        const std::int64_t delta = std::int64_t(edit.text.size()) - (std::int64_t(edit.end) - edit.begin);
        std::uint32_t source = edit.begin;
        bool joins_next = false;
        if (edit.begin == edit.end) {
            // Text beside a mark or special character only: taking its properties would make
            // the new text special too.
            auto plain = [&](std::uint32_t cp) -> Expected<bool> {
                if (cp < starts_[story] || cp >= starts_[story] + lengths_[story]) return false;
                auto unit = unit_at(cp);
                if (!unit) return unit.reason();
                if (structural(*unit)) return false;
                return visible(cp);
            };
            auto before = plain(edit.begin - 1);
            if (!before) return before.reason();
            auto after = plain(edit.begin);
            if (!after) return after.reason();
            if (!*before && !*after) return refuse("an insertion between marks");
            joins_next = !*before;
            source = *before ? edit.begin - 1 : edit.begin;
        }
        placed_.push_back({&edit, story, delta, source, joins_next});
    }
    return {};
}

const Piece* Editor::piece_at(std::uint32_t cp) const {
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), cp, [](std::uint32_t v, const Piece& p) { return v < p.cp_end; });
    if (it == pieces_.end() || it->cp > cp) return nullptr;
    return &*it;
}

Expected<char16_t> Editor::unit_at(std::uint32_t cp) const {
    const Piece* piece = piece_at(cp);
    if (!piece) return Reason::damaged;
    const std::uint32_t fc = fc_of(*piece, cp);
    if (!fits(wd_, fc, piece->compressed ? 1 : 2)) return Reason::damaged;
    return piece->compressed ? from_code_page_1252(byte_at(wd_, fc)) : static_cast<char16_t>(get16(wd_, fc));
}

Expected<bool> Editor::visible(std::uint32_t cp) const {
    const Piece* piece = piece_at(cp);
    if (!piece) return Reason::damaged;
    std::array<char, 3> single;
    const auto piece_grpprl = piece_properties(piece->prm, groups_, single);
    if (!piece_grpprl) return Reason::damaged;
    auto run = characters_.at(fc_of(*piece, cp));
    if (!run) return run.reason();
    const Switches over = read_switches(*piece_grpprl), props = read_switches(run->grpprl);
    return !is_on(over.deleted, props.deleted) && !is_on(over.special, props.special) &&
           !is_on(over.symbol, props.symbol);
}

std::vector<Placed> Editor::edits_moving(const CpStructure& s) const {
    if (s.story == Story::main) return placed_;
    std::vector<Placed> own;
    for (const Placed& e : placed_)
        if (e.story == static_cast<std::size_t>(s.story)) own.push_back(e);
    return own;
}

Expected<void> Editor::check_structures() const {
    for (const CpStructure* s = cp_structures_begin(); s != cp_structures_end(); ++s) {
        if (s->pair >= fib_.pair_count) continue;
        const std::uint32_t lcb = get32(wd_, fib_.pairs_at + s->pair * 8 + 4);
        if (lcb == 0) continue;
        if (s->treatment == Treatment::refuse) return refuse(std::string(s->name) + " present");
        if (s->treatment != Treatment::shift) continue;
        // A table no edit moves is kept as it is, whatever it holds.
        const std::vector<Placed> moving = edits_moving(*s);
        if (moving.empty()) continue;
        const std::uint32_t fc = get32(wd_, fib_.pairs_at + s->pair * 8);
        auto bytes = slice(table_in_, fc, lcb);
        if (!bytes) return Reason::damaged;
        if (lcb < 4 || (lcb - 4) % (4 + s->element_size) != 0)
            return refuse(std::string(s->name) + " does not divide into elements");
        // Positions ascend, but for an undefined last one.
        const std::size_t count = (lcb - 4) / (4 + s->element_size);
        const std::size_t ordered = s->open_end ? count : count + 1;
        for (std::size_t i = 1; i < ordered; ++i)
            if (get32(*bytes, (i - 1) * 4) > get32(*bytes, i * 4)) return refuse(std::string(s->name) + " not in order");
        if (s->positions != Positions::characters) continue;
        // No replaced range may hold a character such a table names.
        const std::uint32_t origin = s->story == Story::main ? 0 : starts_[static_cast<std::size_t>(s->story)];
        for (const Placed& e : moving) {
            if (e.edit->begin == e.edit->end) continue;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint64_t at = std::uint64_t(get32(*bytes, i * 4)) + origin;
                if (at >= e.edit->begin && at < e.edit->end)
                    return refuse("a character of " + std::string(s->name) + " in the replaced text");
            }
        }
    }
    return {};
}

Expected<void> Editor::append_text_and_pages() {
    wd_out_.assign(wd_.data(), wd_.size());
    // The new text lies past every run the existing pages describe.
    auto last_of = [&](FcLcb bte) -> std::uint32_t {
        if (bte.lcb < 4) return 0;
        return get32(table_in_, bte.fc + (bte.lcb - 4) / 8 * 4);  // the last of n + 1 positions
    };
    const std::uint32_t chp_base = last_of(fib_.character_pages);
    const std::uint32_t pap_base = last_of(fib_.paragraph_pages);
    // Pages that claim runs past the stream's end are not followed: the new text would
    // have to start there, as far off as the file says.
    if (chp_base > wd_.size() || pap_base > wd_.size()) return refuse("property pages past the stream");
    std::size_t at = std::max<std::size_t>({wd_out_.size(), chp_base, pap_base});
    at += at & 1;
    wd_out_.resize(at, '\0');

    // Each text, then one unit of space, so that no paragraph seems to end with it.
    std::vector<std::uint32_t> run_end;
    for (const Placed& e : placed_) {
        text_at_.push_back(static_cast<std::uint32_t>(wd_out_.size()));
        if (e.edit->text.empty()) {
            run_end.push_back(text_at_.back());
            continue;
        }
        for (char16_t unit : e.edit->text) append16(wd_out_, unit);
        append16(wd_out_, 0);
        run_end.push_back(static_cast<std::uint32_t>(wd_out_.size()));
    }
    if (wd_out_.size() > 0x3FFFFFFF) return refuse("stream too long");
    if (wd_out_.size() % kPageSize) wd_out_.resize(wd_out_.size() + kPageSize - wd_out_.size() % kPageSize, '\0');

    // Properties of the new text: those at the first replaced character, or for an
    // insertion those of the character before.
    struct Source {
        std::string_view chp, pap, layout;
    };
    std::vector<Source> sources;
    for (const Placed& e : placed_) {
        const std::uint32_t cp = e.source;
        const Piece* piece = piece_at(cp);
        if (!piece) return Reason::damaged;
        auto chp = characters_.at(fc_of(*piece, cp));
        if (!chp) return chp.reason();
        auto pap = paragraphs_.at(fc_of(*piece, cp));
        if (!pap) return pap.reason();
        sources.push_back({chp->entry, pap->entry, pap->layout});
    }

    auto write_pages = [&](PageKind kind, std::uint32_t base, bool has_old,
                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& pages) {
        PageWriter writer(kind);
        auto add = [&](std::uint32_t begin, std::uint32_t end, std::string_view entry, std::string_view layout) {
            if (begin == end) return;
            if (writer.add(begin, end, entry, layout)) return;
            pages.push_back({writer.last(), static_cast<std::uint32_t>(wd_out_.size() / kPageSize)});
            writer.flush(wd_out_);
            writer.add(begin, end, entry, layout);
        };
        const bool chars = kind == PageKind::character;
        std::uint32_t from = has_old ? base : text_at_.front();
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            if (run_end[i] == text_at_[i]) continue;
            // What lies between the runs is no text; it takes the next run's paragraph.
            add(from, text_at_[i], chars ? std::string_view() : sources[i].pap, chars ? std::string_view() : sources[i].layout);
            add(text_at_[i], run_end[i], chars ? sources[i].chp : sources[i].pap, chars ? std::string_view() : sources[i].layout);
            from = run_end[i];
        }
        if (!writer.empty()) {
            pages.push_back({writer.last(), static_cast<std::uint32_t>(wd_out_.size() / kPageSize)});
            writer.flush(wd_out_);
        }
    };
    const bool any_text = std::any_of(placed_.begin(), placed_.end(), [](const Placed& e) { return !e.edit->text.empty(); });
    if (any_text) {
        write_pages(PageKind::character, chp_base, fib_.character_pages.lcb >= 4, chp_pages_);
        write_pages(PageKind::paragraph, pap_base, fib_.paragraph_pages.lcb >= 4, pap_pages_);
    }
    if (wd_out_.size() >= (std::size_t(1) << 31) || wd_out_.size() / kPageSize > 0x3FFFFF) return refuse("stream too long");
    return {};
}

void Editor::splice_pieces() {
    std::vector<OutPiece> out;
    out.reserve(pieces_.size() + placed_.size() * 2);
    std::size_t i = 0;
    auto copy = [&](std::uint32_t from, std::uint32_t to) {
        while (i < pieces_.size() && pieces_[i].cp_end <= from) ++i;
        for (std::size_t j = i; j < pieces_.size() && pieces_[j].cp < to; ++j) {
            const Piece& p = pieces_[j];
            const std::uint32_t a = std::max(p.cp, from), b = std::min(p.cp_end, to);
            if (a >= b) continue;
            const std::uint32_t fc = fc_of(p, a);
            out.push_back({b - a, p.compressed ? (fc * 2) | kCompressed : fc, p.flags, p.prm});
        }
    };
    std::uint32_t cur = 0;
    for (std::size_t k = 0; k < placed_.size(); ++k) {
        const TextEdit& e = *placed_[k].edit;
        copy(cur, e.begin);
        if (!e.text.empty()) {
            const Piece* from = piece_at(placed_[k].source);
            out.push_back({static_cast<std::uint32_t>(e.text.size()), text_at_[k], from->flags, from->prm});
        }
        cur = e.end;
    }
    copy(cur, pieces_.back().cp_end);

    // The new Clx, after the table stream: the groups of modifiers as they were, then the
    // pieces.
    const std::size_t clx_at = fib_.piece_table.fc;
    const std::size_t groups_end = groups_.empty() ? clx_at : groups_.back().data() + groups_.back().size() - table_in_.data();
    const std::uint32_t new_at = static_cast<std::uint32_t>(table_out_.size());
    table_out_.append(table_in_, clx_at, groups_end - clx_at);
    table_out_.push_back(static_cast<char>(kPcdt));
    append32(table_out_, static_cast<std::uint32_t>((out.size() + 1) * 4 + out.size() * kPcdSize));
    std::uint32_t cp = 0;
    for (const OutPiece& p : out) {
        append32(table_out_, cp);
        cp += p.length;
    }
    append32(table_out_, cp);
    for (const OutPiece& p : out) {
        append16(table_out_, p.flags);
        append32(table_out_, p.fc);
        append16(table_out_, p.prm);
    }
    put32(wd_out_, fib_.pairs_at + kPairClx * 8, new_at);
    put32(wd_out_, fib_.pairs_at + kPairClx * 8 + 4, static_cast<std::uint32_t>(table_out_.size() - new_at));
}

void Editor::write_bte(std::size_t pair, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pages) {
    if (pages.empty()) return;
    const std::uint32_t fc = get32(wd_, fib_.pairs_at + pair * 8);
    const std::uint32_t lcb = get32(wd_, fib_.pairs_at + pair * 8 + 4);
    const std::size_t old_count = lcb >= 4 ? (lcb - 4) / 8 : 0;
    std::string_view old = lcb >= 4 ? std::string_view(table_in_).substr(fc, lcb) : std::string_view();
    const std::uint32_t new_at = static_cast<std::uint32_t>(table_out_.size());
    // Positions: the old ones, then where each new page ends.
    if (lcb >= 4) table_out_.append(old.substr(0, (old_count + 1) * 4));
    else append32(table_out_, text_at_.front());
    for (const auto& page : pages) append32(table_out_, page.first);
    if (lcb >= 4) table_out_.append(old.substr((old_count + 1) * 4, old_count * 4));
    for (const auto& page : pages) append32(table_out_, page.second);
    put32(wd_out_, fib_.pairs_at + pair * 8, new_at);
    put32(wd_out_, fib_.pairs_at + pair * 8 + 4, static_cast<std::uint32_t>(table_out_.size() - new_at));
}

void Editor::shift_structures() {
    for (const CpStructure* s = cp_structures_begin(); s != cp_structures_end(); ++s) {
        if (s->pair >= fib_.pair_count) continue;
        const std::size_t pair_at = fib_.pairs_at + s->pair * 8;
        const std::uint32_t lcb = get32(wd_, pair_at + 4);
        if (lcb == 0) continue;
        if (s->treatment == Treatment::empty) {
            put32(wd_out_, pair_at + 4, 0);
            continue;
        }
        if (s->treatment != Treatment::shift) continue;
        const std::vector<Placed> moving = edits_moving(*s);
        if (moving.empty()) continue;
        const std::uint32_t fc = get32(wd_, pair_at);
        const std::size_t count = (lcb - 4) / (4 + s->element_size);
        const std::uint32_t origin = s->story == Story::main ? 0 : starts_[static_cast<std::size_t>(s->story)];
        const std::uint32_t story_end = s->story == Story::main ? total_ : lengths_[static_cast<std::size_t>(s->story)];
        const Placed* first = moving.data();
        const Placed* last = moving.data() + moving.size();
        for (std::size_t i = 0; i <= count; ++i) {
            const std::size_t at = fc + i * 4;
            const std::uint32_t p = get32(table_in_, at);
            // An undefined last position that lies past every character stays as it was.
            if (i == count && s->open_end && p > story_end + 1) continue;
            put32(table_out_, at, shifted(p, first, last, origin, s->positions == Positions::characters));
        }
    }
}

void Editor::update_fib() {
    std::array<std::int64_t, kStoryCount> delta{};
    for (const Placed& e : placed_) delta[e.story] += e.delta;
    for (std::size_t s = 0; s < kStoryCount; ++s)
        put32(wd_out_, fib_.longs_at + kStoryLengthAt[s] * 4, static_cast<std::uint32_t>(lengths_[s] + delta[s]));
    put32(wd_out_, fib_.longs_at + kCbMac * 4, static_cast<std::uint32_t>(wd_out_.size()));
    put16(wd_out_, kFlagsAt, get16(wd_out_, kFlagsAt) | kComplex);
}

Expected<std::string> Editor::run(std::string_view file, const std::vector<TextEdit>& edits) {
    auto compound = CompoundFile::open_bytes(file);
    if (!compound) return compound.reason();
    if (auto read = compound->read("WordDocument", wd_read_, true); !read) return read.reason();
    auto fib = read_fib(wd_read_);
    if (!fib) return fib.reason();
    if (auto read = compound->read(fib->table_one ? "1Table" : "0Table", table_read_); !read) return read.reason();
    return run(file, wd_read_, table_read_, edits);
}

Expected<std::string> Editor::run(std::string_view file, std::string_view word_document, std::string_view table,
                                  const std::vector<TextEdit>& edits) {
    wd_ = word_document;
    table_in_ = table;
    auto fib = read_fib(wd_);
    if (!fib) return fib.reason();
    fib_ = *fib;
    const char* table_name = fib_.table_one ? "1Table" : "0Table";
    if (auto read = read_pieces(table_in_, fib_.piece_table, pieces_, groups_); !read) return read.reason();
    if (auto reset = characters_.reset(wd_, table_in_, fib_.character_pages, PageKind::character); !reset) return reset.reason();
    if (auto reset = paragraphs_.reset(wd_, table_in_, fib_.paragraph_pages, PageKind::paragraph); !reset) return reset.reason();

    lengths_ = {fib_.body_length, fib_.footnote_length, fib_.header_length, fib_.comment_length,
                fib_.endnote_length, fib_.textbox_length, fib_.header_textbox_length};
    for (std::size_t s = 0; s < kStoryCount; ++s) {
        starts_[s] = total_;
        total_ += lengths_[s];
    }
    if (pieces_.back().cp_end < total_) return Reason::damaged;
    if (auto placed = place(edits); !placed) return placed.reason();
    if (auto checked = check_structures(); !checked) return checked.reason();
    if (placed_.empty()) return std::string(file);

    if (auto appended = append_text_and_pages(); !appended) return appended.reason();
    table_out_ = table_in_;
    splice_pieces();
    write_bte(kPairPlcfBteChpx, chp_pages_);
    write_bte(kPairPlcfBtePapx, pap_pages_);
    shift_structures();
    update_fib();
    return rewrite_compound(file, {{"WordDocument", wd_out_}, {table_name, table_out_}});
}

}  // namespace

docx::Expected<std::string> edit_document(std::string_view file, const std::vector<TextEdit>& edits) {
    Editor editor;
    return editor.run(file, edits);
}

docx::Expected<std::string> edit_document(std::string_view file, std::string_view word_document, std::string_view table,
                                          const std::vector<TextEdit>& edits) {
    Editor editor;
    return editor.run(file, word_document, table, edits);
}

docx::Expected<std::string> edit_document_detailed(std::string_view file, const std::vector<TextEdit>& edits,
                                                   std::string& detail) {
    Editor editor;
    auto out = editor.run(file, edits);
    detail = out ? std::string() : editor.detail();
    return out;
}

}  // namespace kestrane::worddoc
