#pragma once
// Walking a UTF-8 text by code points, and appending one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unicode/utf8.h>

namespace kestrane::automation {

// Calls each(c, byte offset) for every code point; an ill-formed sequence reads as U+FFFD,
// which then matches only itself.
template <class Each>
void each_code_point(std::string_view text, Each&& each) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT_OR_FFFD(s, i, length, c);
        each(c, static_cast<std::size_t>(start));
    }
}

inline void append_utf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(bytes), length, U8_MAX_LENGTH, c, error);
    (void)error;  // a valid code point always fits
    out.append(bytes, static_cast<std::size_t>(length));
}

}  // namespace kestrane::automation
