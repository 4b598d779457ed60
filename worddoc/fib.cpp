#include "worddoc/fib.h"

#include <algorithm>
#include <iterator>

#include "worddoc/byte_range.h"

namespace kestrane::worddoc {

namespace {

constexpr std::uint16_t kIdent = 0xA5EC;
// Word 6 and Word 95 wrote their own magic numbers (the latter two by their East Asian
// editions) and versions 101 to 105.
constexpr std::uint16_t kOldIdents[] = {0xA5DC, 0xA697, 0xA699};
constexpr std::uint16_t kOldVersionFirst = 101;
constexpr std::uint16_t kOldVersionLast = 105;
constexpr std::uint16_t kEncrypted = 0x0100;
constexpr std::uint16_t kWhichTable = 0x0200;
constexpr std::size_t kBaseSize = 32;

// Indexes of the 32-bit values and of the offset/length pairs used here.
constexpr std::size_t kCcpText = 3;
constexpr std::size_t kCcpFtn = 4;
constexpr std::size_t kCcpHdd = 5;
constexpr std::size_t kCcpAtn = 7;
constexpr std::size_t kCcpEdn = 8;
constexpr std::size_t kCcpTxbx = 9;
constexpr std::size_t kCcpHdrTxbx = 10;
constexpr std::size_t kPlcfHdd = 11;
constexpr std::size_t kDop = 31;
constexpr std::size_t kPlcfSed = 6;
constexpr std::size_t kPlcfBteChpx = 12;
constexpr std::size_t kPlcfBtePapx = 13;
constexpr std::size_t kClx = 33;

}  // namespace

Expected<Fib> read_fib(std::string_view wd) {
    if (!fits(wd, 0, kBaseSize + 2)) return Reason::damaged;
    Fib fib;
    fib.version = get16(wd, 2);
    if (get16(wd, 0) != kIdent) {
        const bool old_ident = std::find(std::begin(kOldIdents), std::end(kOldIdents), get16(wd, 0)) != std::end(kOldIdents);
        if (old_ident && fib.version >= kOldVersionFirst && fib.version <= kOldVersionLast) return Reason::old_word;
        return Reason::damaged;
    }
    if (fib.version < kWord97Version) return Reason::old_word;
    const std::uint16_t flags = get16(wd, 10);
    if (flags & kEncrypted) return Reason::encrypted;
    fib.table_one = (flags & kWhichTable) != 0;

    // Three arrays follow, each after its count: 16-bit values, 32-bit values, and
    // pairs of 32-bit offset and length. Their places follow from the counts.
    std::size_t at = kBaseSize;
    const std::size_t shorts = get16(wd, at);
    at += 2 + shorts * 2;
    if (!fits(wd, at, 2)) return Reason::damaged;
    const std::size_t longs = get16(wd, at);
    const std::size_t longs_at = at + 2;
    at = longs_at + longs * 4;
    if (!fits(wd, at, 2)) return Reason::damaged;
    const std::size_t pairs = get16(wd, at);
    const std::size_t pairs_at = at + 2;
    if (longs <= kCcpHdrTxbx || pairs <= kClx || !fits(wd, pairs_at, pairs * 8)) return Reason::damaged;

    const std::uint32_t ccp_text = get32(wd, longs_at + kCcpText * 4);
    if (ccp_text > 0x7FFFFFFF) return Reason::damaged;
    fib.body_length = ccp_text;
    // The stories together must still be counted in 31 bits, as every position is.
    std::uint64_t total = ccp_text;
    auto length = [&](std::size_t index) {
        const std::uint32_t value = get32(wd, longs_at + index * 4);
        total += value;
        return value;
    };
    fib.footnote_length = length(kCcpFtn);
    fib.header_length = length(kCcpHdd);
    fib.comment_length = length(kCcpAtn);
    fib.endnote_length = length(kCcpEdn);
    fib.textbox_length = length(kCcpTxbx);
    fib.header_textbox_length = length(kCcpHdrTxbx);
    if (total > 0x7FFFFFFF) return Reason::damaged;
    auto pair = [&](std::size_t index) {
        return FcLcb{get32(wd, pairs_at + index * 8), get32(wd, pairs_at + index * 8 + 4)};
    };
    fib.longs_at = static_cast<std::uint32_t>(longs_at);
    fib.pairs_at = static_cast<std::uint32_t>(pairs_at);
    fib.pair_count = static_cast<std::uint32_t>(pairs);
    fib.piece_table = pair(kClx);
    fib.sections = pair(kPlcfSed);
    fib.headers = pair(kPlcfHdd);
    fib.dop = pair(kDop);
    fib.character_pages = pair(kPlcfBteChpx);
    fib.paragraph_pages = pair(kPlcfBtePapx);
    return fib;
}

}  // namespace kestrane::worddoc
