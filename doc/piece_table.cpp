#include "doc/piece_table.h"

#include "doc/byte_range.h"
#include "doc/plc.h"

namespace kestrane::doc {

namespace {

constexpr std::uint8_t kPrc = 0x01;   // a block of property modifiers, skipped here
constexpr std::uint8_t kPcdt = 0x02;  // the piece table proper
constexpr std::size_t kPcdSize = 8;
constexpr std::uint32_t kCompressed = 0x40000000;
constexpr std::uint32_t kOffsetMask = 0x3FFFFFFF;

}  // namespace

Expected<void> read_pieces(std::string_view table, FcLcb clx, std::vector<Piece>& pieces) {
    pieces.clear();
    auto bytes = slice(table, clx.fc, clx.lcb);
    if (!bytes) return Reason::damaged;
    std::size_t at = 0;
    while (at < bytes->size() && byte_at(*bytes, at) == kPrc) {
        if (!fits(*bytes, at + 1, 2)) return Reason::damaged;
        at += 3 + get16(*bytes, at + 1);
    }
    if (!fits(*bytes, at, 5) || byte_at(*bytes, at) != kPcdt) return Reason::damaged;
    auto plc_bytes = slice(*bytes, at + 5, get32(*bytes, at + 1));
    if (!plc_bytes) return Reason::damaged;
    auto plc = Plc::make(*plc_bytes, kPcdSize);
    if (!plc || plc->count() == 0 || plc->position(0) != 0) return Reason::damaged;

    pieces.reserve(plc->count());
    for (std::size_t i = 0; i < plc->count(); ++i) {
        const std::uint32_t fc = get32(plc->element(i), 2);
        Piece piece;
        piece.cp = plc->position(i);
        piece.cp_end = plc->position(i + 1);
        piece.compressed = (fc & kCompressed) != 0;
        piece.offset = piece.compressed ? (fc & kOffsetMask) / 2 : fc & kOffsetMask;
        pieces.push_back(piece);
    }
    return {};
}

}  // namespace kestrane::doc
