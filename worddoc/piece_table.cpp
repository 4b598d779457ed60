#include "worddoc/piece_table.h"

#include "worddoc/byte_range.h"
#include "worddoc/plc.h"
#include "worddoc/sprm.h"

namespace kestrane::worddoc {

namespace {

constexpr std::uint8_t kPrc = 0x01;   // a group of property modifiers that pieces may name
constexpr std::uint8_t kPcdt = 0x02;  // the piece table proper
constexpr std::size_t kPcdSize = 8;
constexpr std::uint32_t kCompressed = 0x40000000;
constexpr std::uint32_t kOffsetMask = 0x3FFFFFFF;

}  // namespace

Expected<void> read_pieces(std::string_view table, FcLcb clx, std::vector<Piece>& pieces,
                           std::vector<std::string_view>& groups) {
    pieces.clear();
    groups.clear();
    auto bytes = slice(table, clx.fc, clx.lcb);
    if (!bytes) return Reason::damaged;
    std::size_t at = 0;
    while (at < bytes->size() && byte_at(*bytes, at) == kPrc) {
        if (!fits(*bytes, at + 1, 2)) return Reason::damaged;
        auto group = slice(*bytes, at + 3, get16(*bytes, at + 1));
        if (!group) return Reason::damaged;
        groups.push_back(*group);
        at += 3 + group->size();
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
        piece.prm = get16(plc->element(i), 6);
        piece.flags = get16(plc->element(i), 0);
        pieces.push_back(piece);
    }
    return {};
}

std::optional<std::string_view> piece_properties(std::uint16_t prm, const std::vector<std::string_view>& groups,
                                                 std::array<char, 3>& single) {
    if (prm & 1) {
        const std::size_t index = prm >> 1;
        if (index >= groups.size()) return std::nullopt;
        return groups[index];
    }
    // One modifier by its index in a fixed list; only those this reader looks at.
    std::uint16_t code = 0;
    switch (prm >> 1 & 0x7F) {
        case 0x19: code = kSprmPFTtp; break;
        case 0x41: code = kSprmCFRMarkDel; break;
        default: return std::string_view();
    }
    single = {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8), static_cast<char>(prm >> 8)};
    return std::string_view(single.data(), single.size());
}

}  // namespace kestrane::worddoc
