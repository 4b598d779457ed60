#include "worddoc/property_pages.h"

#include <algorithm>

#include "worddoc/byte_range.h"

namespace kestrane::worddoc {

namespace {

constexpr std::size_t kPageSize = 512;
constexpr std::uint32_t kPageNumberMask = 0x3FFFFF;
constexpr std::size_t kPapxEntrySize = 13;  // a BxPap: one offset byte, twelve reserved

// A page's run offsets must ascend: a look-up by bisection over offsets out of order finds
// a run by where it starts looking, so a story read from its own first character would
// take other properties than the same characters read from the piece's start. Equal
// offsets (an empty run) still give every byte one run. One that counts more runs than
// it holds is told by in_page.
bool offsets_ascend(std::string_view page) {
    const std::size_t n = byte_at(page, kPageSize - 1);
    if ((n + 1) * 4 > kPageSize - 1) return true;
    for (std::size_t i = 0; i < n; ++i)
        if (get32(page, i * 4) > get32(page, (i + 1) * 4)) return false;
    return true;
}

}  // namespace

Expected<void> PropertyPages::reset(std::string_view word_document, std::string_view table, FcLcb bte,
                                    PageKind kind) {
    word_document_ = word_document;
    kind_ = kind;
    plc_.reset();
    last_page_ = {};
    if (bte.lcb == 0) return {};
    auto bytes = slice(table, bte.fc, bte.lcb);
    if (!bytes) return Reason::damaged;
    plc_ = Plc::make(*bytes, 4);
    if (!plc_) return Reason::damaged;
    return {};
}

Expected<Stretch> PropertyPages::at(std::uint32_t fc) const {
    Stretch stretch;
    if (!plc_ || plc_->count() == 0) return stretch;
    if (!last_page_.empty() && last_begin_ <= fc && fc < last_end_) {
        if (!in_page(last_page_, fc, last_end_, stretch)) return Reason::damaged;
        return stretch;
    }
    const std::size_t i = plc_->find(fc);
    if (i == plc_->count()) {
        // Outside every page: the defaults, up to the first page if it lies ahead.
        if (fc < plc_->position(0)) stretch.end = plc_->position(0);
        return stretch;
    }
    const std::uint64_t page_at = std::uint64_t(get32(plc_->element(i), 0) & kPageNumberMask) * kPageSize;
    auto page = slice(word_document_, page_at, kPageSize);
    if (!page || !offsets_ascend(*page)) return Reason::damaged;
    last_page_ = *page;
    last_begin_ = plc_->position(i);
    last_end_ = plc_->position(i + 1);
    last_run_ = 0;
    if (!in_page(*page, fc, last_end_, stretch)) return Reason::damaged;
    return stretch;
}

bool PropertyPages::in_page(std::string_view page, std::uint32_t fc, std::uint32_t limit, Stretch& stretch) const {
    // The page: n + 1 ascending offsets, then n entries, the count in its last byte.
    const std::size_t n = byte_at(page, kPageSize - 1);
    const std::size_t entry_size = kind_ == PageKind::character ? 1 : kPapxEntrySize;
    const std::size_t entries_at = (n + 1) * 4;
    if (entries_at + n * entry_size > kPageSize - 1) return false;

    stretch.end = limit;
    if (n == 0 || fc >= get32(page, n * 4)) return true;
    if (fc < get32(page, 0)) {
        stretch.end = std::min(limit, get32(page, 0));
        return true;
    }
    // The last j with offset(j) <= fc < offset(j + 1): one j alone, as the offsets ascend;
    // tried first at the run found last and the one after it.
    std::size_t low = 0, high = n;
    auto holds = [&](std::size_t j) { return j < n && get32(page, j * 4) <= fc && fc < get32(page, (j + 1) * 4); };
    if (holds(last_run_ + 1)) low = last_run_ + 1, high = low + 1;
    else if (holds(last_run_)) low = last_run_, high = low + 1;
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        if (get32(page, mid * 4) <= fc) low = mid;
        else high = mid;
    }
    last_run_ = low;
    stretch.end = std::min(limit, get32(page, high * 4));

    const std::size_t offset = std::size_t(byte_at(page, entries_at + low * entry_size)) * 2;
    if (kind_ == PageKind::paragraph) stretch.layout = page.substr(entries_at + low * entry_size + 1, kPapxEntrySize - 1);
    if (offset == 0) return true;  // no modifiers: the defaults
    if (!fits(page, offset, 1)) return false;
    const std::size_t cb = byte_at(page, offset);
    if (kind_ == PageKind::character) {
        if (!fits(page, offset + 1, cb)) return false;
        stretch.grpprl = page.substr(offset + 1, cb);
        stretch.entry = page.substr(offset, 1 + cb);
        return true;
    }
    // A paragraph's modifiers come after its 16-bit style index; the length is counted in
    // 16-bit words, taken from a second byte when the first is zero.
    std::optional<std::string_view> with_style;
    if (cb != 0) with_style = slice(page, offset + 1, cb * 2 - 1);
    else if (fits(page, offset + 1, 1)) with_style = slice(page, offset + 2, std::size_t(byte_at(page, offset + 1)) * 2);
    if (!with_style) return false;
    stretch.grpprl = with_style->size() >= 2 ? with_style->substr(2) : std::string_view();
    stretch.entry = page.substr(offset, with_style->data() + with_style->size() - (page.data() + offset));
    return true;
}

}  // namespace kestrane::worddoc
