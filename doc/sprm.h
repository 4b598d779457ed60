#pragma once
// Property modifiers (sprms): a group of them (a grpprl) is a run of 16-bit codes, each
// followed by an operand whose size its code gives.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrane::doc {

// The modifiers this reader looks at.
inline constexpr std::uint16_t kSprmCFRMarkDel = 0x0800;  // text deleted with revisions tracked
inline constexpr std::uint16_t kSprmCFSpec = 0x0855;      // a special character: picture, note mark, anchor...
inline constexpr std::uint16_t kSprmCSymbol = 0x6A09;     // a symbol character of a given font
inline constexpr std::uint16_t kSprmPFTtp = 0x2417;       // the paragraph ends a table row
inline constexpr std::uint16_t kSprmPFInnerTtp = 0x244C;  // ... a row of a nested table

// The operand of the last modifier with the given code in grpprl, or nothing. Reading
// stops at a modifier whose operand would run past the end of the group.
std::optional<std::string_view> find_sprm(std::string_view grpprl, std::uint16_t code);

// Whether the group sets the given one-byte switch to on (operand 1).
bool sprm_on(std::string_view grpprl, std::uint16_t code);
// The same where the modifiers of over, when they set the switch, win over those of base.
bool sprm_on(std::string_view base, std::string_view over, std::uint16_t code);

}  // namespace kestrane::doc
