#pragma once
// UTF-8 and Windows' wide text (UTF-16) turned into each other by the system's own
// converters. Only Windows code (the *_windows.cpp files, the COM backend, the Win32
// window) uses this.
#include <string>
#include <string_view>

namespace kestrane {

// UTF-8 as UTF-16; an invalid sequence becomes U+FFFD.
std::wstring utf8_to_wide(std::string_view utf8);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string wide_to_utf8(std::wstring_view wide);

}  // namespace kestrane
