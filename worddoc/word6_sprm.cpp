#include "worddoc/word6_sprm.h"

#include <array>
#include <cstdint>
#include <optional>

#include "worddoc/byte_range.h"

namespace kestrane::worddoc {

namespace {

// The codes this reader looks at (Word 97's are the same modifiers, sprm.h).
constexpr std::uint8_t kPTtp = 25;          // the paragraph ends a table row
constexpr std::uint8_t kCFStrikeRM = 65;    // text deleted with revisions tracked
constexpr std::uint8_t kCSymbol = 74;       // a symbol character of a given font
constexpr std::uint8_t kCFSpec = 117;       // a special character: picture, note mark...
constexpr std::uint8_t kCFtc = 93;          // the run's font
constexpr std::uint8_t kPChgTabs = 23;
constexpr std::uint8_t kTDefTable10 = 188;
constexpr std::uint8_t kTDefTable = 190;

constexpr std::uint8_t kUnknown = 0xFF;
constexpr std::uint8_t kVariable = 0xFE;  // a size byte, then that many bytes

// Operand sizes by code: paragraph (2-51), character (65-118), picture (119-124),
// section (131-171) and table (182-200) modifiers.
constexpr std::array<std::uint8_t, 256> operand_sizes() {
    std::array<std::uint8_t, 256> s{};
    for (auto& size : s) size = kUnknown;
    s[0] = 0;
    s[2] = 2, s[3] = kVariable;
    for (int c = 4; c <= 11; ++c) s[c] = 1;
    s[12] = kVariable, s[13] = 1, s[14] = 1, s[15] = kVariable;
    for (int c = 16; c <= 22; ++c) s[c] = 2;
    s[23] = kVariable, s[24] = 1, s[25] = 1;
    for (int c = 26; c <= 28; ++c) s[c] = 2;
    s[29] = 1;
    for (int c = 30; c <= 36; ++c) s[c] = 2;
    s[37] = 1;
    for (int c = 38; c <= 43; ++c) s[c] = 2;
    s[44] = 1;
    for (int c = 45; c <= 49; ++c) s[c] = 2;
    s[50] = 1, s[51] = 1;
    s[65] = 1, s[66] = 1, s[67] = 1, s[68] = kVariable, s[69] = 2, s[70] = 4, s[71] = 1, s[72] = 2;
    s[73] = 3, s[74] = kVariable, s[75] = 1;
    s[80] = 2, s[81] = kVariable, s[82] = kVariable, s[83] = 0;
    for (int c = 85; c <= 92; ++c) s[c] = 1;
    s[93] = 2, s[94] = 1, s[95] = 3, s[96] = 2, s[97] = 2, s[98] = 1, s[99] = 2, s[100] = 1;
    s[101] = 2, s[102] = 1, s[103] = kVariable, s[104] = 1, s[105] = kVariable, s[106] = kVariable;
    s[107] = 2, s[108] = kVariable, s[109] = 2, s[110] = 2;
    s[117] = 1, s[118] = 1;
    s[119] = 1, s[120] = kVariable;
    for (int c = 121; c <= 124; ++c) s[c] = 2;
    s[131] = 1, s[132] = 1, s[133] = kVariable, s[136] = 3, s[137] = 3, s[138] = 1, s[139] = 1;
    s[140] = 2, s[141] = 2, s[142] = 1, s[143] = 1, s[144] = 2, s[145] = 2, s[146] = 1, s[147] = 1;
    s[148] = 2, s[149] = 2, s[150] = 1, s[151] = 1, s[152] = 1, s[153] = 1;
    for (int c = 154; c <= 157; ++c) s[c] = 2;
    s[158] = 1, s[159] = 1, s[160] = 2, s[161] = 2, s[162] = 1;
    for (int c = 164; c <= 171; ++c) s[c] = 2;
    s[182] = 2, s[183] = 2, s[184] = 2, s[185] = 1, s[186] = 1, s[187] = 12, s[189] = 2;
    s[191] = kVariable, s[192] = 4, s[193] = 5, s[194] = 4, s[195] = 2, s[196] = 4, s[197] = 2;
    s[198] = 2, s[199] = 5, s[200] = 4;
    return s;
}
constexpr std::array<std::uint8_t, 256> kOperandSizes = operand_sizes();

// The operand's size for the code at the start of rest (the code already read), or
// nothing when it cannot be told.
std::optional<std::size_t> operand_size(std::uint8_t code, std::string_view rest) {
    if (code == kTDefTable || code == kTDefTable10) {
        // A 16-bit size, counting itself less one.
        if (rest.size() < 2) return std::nullopt;
        return std::size_t(get16(rest, 0)) + 1;
    }
    const std::uint8_t size = kOperandSizes[code];
    if (size == kUnknown) return std::nullopt;
    if (size != kVariable) return size;
    if (rest.empty()) return std::nullopt;
    const std::size_t n = byte_at(rest, 0);
    if (code == kPChgTabs && n == 255) {
        // Sized by its two tab lists: deleted (4 bytes each) and added (3 bytes each).
        if (rest.size() < 2) return std::nullopt;
        const std::size_t added_at = 2 + std::size_t(byte_at(rest, 1)) * 4;
        if (rest.size() <= added_at) return std::nullopt;
        return added_at + 1 + std::size_t(byte_at(rest, added_at)) * 3;
    }
    return n + 1;
}

}  // namespace

Word6Properties read_word6_properties(std::string_view grpprl) {
    Word6Properties properties;
    Switches& switches = properties.switches;
    std::size_t at = 0;
    while (at < grpprl.size()) {
        const std::uint8_t code = byte_at(grpprl, at++);
        auto size = operand_size(code, grpprl.substr(at));
        if (!size || !fits(grpprl, at, *size)) break;
        const std::string_view operand = grpprl.substr(at, *size);
        at += *size;
        const Switch value = !operand.empty() && byte_at(operand, 0) == 1 ? Switch::on : Switch::off;
        switch (code) {
            case kCFStrikeRM: switches.deleted = value; break;
            case kCFSpec: switches.special = value; break;
            case kCSymbol: switches.symbol = Switch::on; break;
            case kPTtp: switches.row_end = value; break;
            case kCFtc: properties.font = get16(operand, 0); break;
            default: break;
        }
    }
    return properties;
}

}  // namespace kestrane::worddoc
