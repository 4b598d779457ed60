#include "worddoc/sprm.h"

#include "worddoc/byte_range.h"

namespace kestrane::worddoc {

namespace {

constexpr std::uint16_t kSprmTDefTable = 0xD608;
constexpr std::uint16_t kSprmPChgTabs = 0xC615;

// The operand's size for each spra (a code's top three bits); 0: variable, told by the
// bytes after the code.
constexpr std::uint8_t kOperandSize[8] = {1, 1, 2, 4, 2, 2, 0, 3};

// The size of a variable operand at the start of rest, or nothing when it cannot be
// told from the bytes there.
std::optional<std::size_t> variable_size(std::uint16_t code, std::string_view rest) {
    // A size byte first, with two exceptions.
    if (code == kSprmTDefTable) {
        if (rest.size() < 2) return std::nullopt;
        return std::size_t(get16(rest, 0)) + 1;  // a 16-bit size, counting itself less one
    }
    if (rest.empty()) return std::nullopt;
    const std::size_t size = byte_at(rest, 0);
    if (code == kSprmPChgTabs && size == 255) {
        // Sized by its two tab lists: deleted (4 bytes each) and added (3 bytes each).
        if (rest.size() < 2) return std::nullopt;
        const std::size_t deleted = byte_at(rest, 1);
        const std::size_t added_at = 2 + deleted * 4;
        if (rest.size() <= added_at) return std::nullopt;
        return added_at + 1 + std::size_t(byte_at(rest, added_at)) * 3;
    }
    return size + 1;
}

// Calls f(code, operand) for each modifier of the group in order. Run for every group of
// every run a walk meets: the fixed sizes come from a table, the bounds are checked once
// for each modifier.
template <class F>
void for_each_sprm(std::string_view grpprl, F f) {
    const std::size_t n = grpprl.size();
    std::size_t at = 0;
    while (n - at >= 2) {
        const std::uint16_t sprm = get16(grpprl, at);
        at += 2;
        std::size_t size = kOperandSize[sprm >> 13];
        if (size == 0) {
            auto variable = variable_size(sprm, grpprl.substr(at));
            if (!variable) return;
            size = *variable;
        }
        if (size > n - at) return;
        f(sprm, grpprl.substr(at, size));
        at += size;
    }
}

}  // namespace

std::optional<std::string_view> find_sprm(std::string_view grpprl, std::uint16_t code) {
    std::optional<std::string_view> found;
    for_each_sprm(grpprl, [&](std::uint16_t sprm, std::string_view operand) {
        if (sprm == code) found = operand;
    });
    return found;
}

Switches read_switches(std::string_view grpprl) {
    Switches switches;
    for_each_sprm(grpprl, [&](std::uint16_t sprm, std::string_view operand) {
        const Switch value = !operand.empty() && byte_at(operand, 0) == 1 ? Switch::on : Switch::off;
        switch (sprm) {
            case kSprmCFRMarkDel: switches.deleted = value; break;
            case kSprmCFSpec: switches.special = value; break;
            case kSprmCSymbol: switches.symbol = Switch::on; break;
            case kSprmPFTtp: switches.row_end = value; break;
            case kSprmPFInnerTtp: switches.inner_row_end = value; break;
            default: break;
        }
    });
    return switches;
}

}  // namespace kestrane::worddoc
