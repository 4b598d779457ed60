// The character properties through the system's NLS: classes from GetStringTypeW
// (CT_CTYPE1), case from LCMapStringEx with the invariant locale. The system
// maps case one UTF-16 unit to one, so the whole Basic Multilingual Plane is mapped in one
// call each way, once, into tables; a code point beyond it is asked for as its surrogate
// pair. Folding is the lower case of the upper case, which joins the forms that simple
// case folding joins (ſ with s, ς with σ, the Kelvin sign with k).
#include <windows.h>

#include <array>
#include <mutex>
#include <vector>

#include "automation/find_codes/character_classes.h"

namespace kestrane::automation::unicode {

namespace {

constexpr std::size_t kPlane = 0x10000;

bool is_surrogate(std::size_t u) { return u >= 0xD800 && u <= 0xDFFF; }

struct Tables {
    std::vector<wchar_t> upper, lower;
    std::vector<WORD> type1;
};

// Maps every unit of the plane; surrogates stand for themselves.
std::vector<wchar_t> map_plane(DWORD flags) {
    std::vector<wchar_t> in(kPlane), out(kPlane);
    for (std::size_t u = 0; u < kPlane; ++u) in[u] = is_surrogate(u) ? L' ' : static_cast<wchar_t>(u);
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, flags, in.data(), static_cast<int>(kPlane), out.data(),
                      static_cast<int>(kPlane), nullptr, nullptr, 0) != static_cast<int>(kPlane))
        out = in;
    for (std::size_t u = 0; u < kPlane; ++u)
        if (is_surrogate(u)) out[u] = static_cast<wchar_t>(u);
    return out;
}

const Tables& tables() {
    static Tables t;
    static std::once_flag once;
    std::call_once(once, [] {
        t.upper = map_plane(LCMAP_UPPERCASE);
        t.lower = map_plane(LCMAP_LOWERCASE);
        std::vector<wchar_t> all(kPlane);
        for (std::size_t u = 0; u < kPlane; ++u) all[u] = is_surrogate(u) ? L' ' : static_cast<wchar_t>(u);
        t.type1.assign(kPlane, 0);
        GetStringTypeW(CT_CTYPE1, all.data(), static_cast<int>(kPlane), t.type1.data());
        for (std::size_t u = 0xD800; u <= 0xDFFF; ++u) t.type1[u] = 0;
    });
    return t;
}

// A code point beyond the plane as its surrogate pair.
std::array<wchar_t, 2> pair_of(CodePoint c) {
    const auto v = static_cast<std::uint32_t>(c) - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

bool in_range(CodePoint c) { return c >= 0 && c <= 0x10FFFF; }

CodePoint map_beyond(CodePoint c, DWORD flags) {
    const auto in = pair_of(c);
    wchar_t out[2];
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, flags, in.data(), 2, out, 2, nullptr, nullptr, 0) != 2) return c;
    if (out[0] < 0xD800 || out[0] > 0xDBFF || out[1] < 0xDC00 || out[1] > 0xDFFF) return c;
    return 0x10000 + ((CodePoint(out[0]) - 0xD800) << 10) + (CodePoint(out[1]) - 0xDC00);
}

WORD type1(CodePoint c) {
    if (!in_range(c)) return 0;
    if (c < static_cast<CodePoint>(kPlane)) return tables().type1[static_cast<std::size_t>(c)];
    const auto in = pair_of(c);
    WORD types[2] = {0, 0};
    if (!GetStringTypeW(CT_CTYPE1, in.data(), 2, types)) return 0;
    return types[0];
}

CodePoint upper(CodePoint c) {
    if (!in_range(c)) return c;
    if (c < static_cast<CodePoint>(kPlane)) return tables().upper[static_cast<std::size_t>(c)];
    return map_beyond(c, LCMAP_UPPERCASE);
}

CodePoint lower(CodePoint c) {
    if (!in_range(c)) return c;
    if (c < static_cast<CodePoint>(kPlane)) return tables().lower[static_cast<std::size_t>(c)];
    return map_beyond(c, LCMAP_LOWERCASE);
}

}  // namespace

CodePoint fold(CodePoint c) { return lower(upper(c)); }
CodePoint to_upper(CodePoint c) { return upper(c); }
// The system has no title case of its own: a digraph that is already in title case (it
// has an upper and a lower form other than itself) stays, anything else goes to upper case.
CodePoint to_title(CodePoint c) { return is_title(c) ? c : upper(c); }
bool is_upper(CodePoint c) { return (type1(c) & C1_UPPER) != 0 && !is_title(c); }
bool is_lower(CodePoint c) { return (type1(c) & C1_LOWER) != 0 && !is_title(c); }
bool is_title(CodePoint c) { return in_range(c) && upper(c) != c && lower(c) != c; }
bool is_letter(CodePoint c) { return (type1(c) & C1_ALPHA) != 0; }
bool is_digit(CodePoint c) { return (type1(c) & C1_DIGIT) != 0; }
// Spaces that are neither controls nor line or paragraph separators.
bool is_space_separator(CodePoint c) {
    return (type1(c) & (C1_SPACE | C1_CNTRL)) == C1_SPACE && c != 0x2028 && c != 0x2029;
}

}  // namespace kestrane::automation::unicode
