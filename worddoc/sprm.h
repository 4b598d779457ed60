#pragma once
// Property modifiers (sprms): a group of them (a grpprl) is a run of 16-bit codes, each
// followed by an operand whose size its code gives.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrane::worddoc {

// The modifiers this reader looks at.
inline constexpr std::uint16_t kSprmCFRMarkDel = 0x0800;  // text deleted with revisions tracked
inline constexpr std::uint16_t kSprmCFSpec = 0x0855;      // a special character: picture, note mark, anchor...
inline constexpr std::uint16_t kSprmCSymbol = 0x6A09;     // a symbol character of a given font
inline constexpr std::uint16_t kSprmPFTtp = 0x2417;       // the paragraph ends a table row
inline constexpr std::uint16_t kSprmPFInnerTtp = 0x244C;  // ... a row of a nested table
inline constexpr std::uint16_t kSprmSFTitlePage = 0x300A; // the section's first page has its own header

// The operand of the last modifier with the given code in grpprl, or nothing. Reading
// stops at a modifier whose operand would run past the end of the group.
std::optional<std::string_view> find_sprm(std::string_view grpprl, std::uint16_t code);

// A one-byte switch as a group sets it: on is operand 1, any other operand is off.
enum class Switch : std::int8_t { unset, off, on };

// The switches this reader looks at, read in one pass over a group (a symbol counts as
// on when the group names one).
struct Switches {
    Switch deleted = Switch::unset;
    Switch special = Switch::unset;
    Switch symbol = Switch::unset;
    Switch row_end = Switch::unset;
    Switch inner_row_end = Switch::unset;
};
Switches read_switches(std::string_view grpprl);

// Whether a switch is on where over (when it sets the switch) wins over base.
inline bool is_on(Switch over, Switch base) { return (over != Switch::unset ? over : base) == Switch::on; }

}  // namespace kestrane::worddoc
