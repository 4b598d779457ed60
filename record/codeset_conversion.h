#pragma once
// Conversions between UTF-8 and a named locale codeset through iconv; POSIX systems only.
#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The codeset of the locale the environment names for LC_CTYPE ("ANSI_X3.4-1968" for C).
std::string locale_codeset();

// True for UTF-8 and for the codesets of the C/POSIX locale, which count as UTF-8.
bool codeset_is_utf8(std::string_view codeset);

// The UTF-8 text in the codeset; nothing when a character has no exact counterpart there,
// when the text is not valid UTF-8 or when the codeset is unknown.
std::optional<std::string> encode_to_codeset(std::string_view utf8, std::string_view codeset);

}  // namespace kestrane
