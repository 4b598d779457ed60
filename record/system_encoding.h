#pragma once
// Texts in the system's default text encoding: on Windows the active ANSI code page with
// CR LF line ends, elsewhere the codeset of the environment's locale with LF line ends,
// the C/POSIX locale counting as UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The UTF-8 text as the bytes of a text file in the system's encoding; nothing when a
// character of it cannot be represented there (or the text is not valid UTF-8).
std::optional<std::string> encode_for_system(std::string_view utf8);

// A text the system produced in its encoding (an error message), as UTF-8; never fails,
// whatever cannot be read becomes U+FFFD.
std::string system_text_to_utf8(std::string_view system_text);

}  // namespace kestrane
