// The system encoding on Windows: the active ANSI code page, with CR LF line ends.

#include <windows.h>

#include "common/native_text.h"
#include "common/wide_text.h"
#include "record/system_encoding.h"

namespace kestrane {

namespace {

// UTF-8 as UTF-16, or nothing when it is not valid UTF-8.
std::optional<std::wstring> valid_wide(std::string_view text) {
    if (text.empty()) return std::wstring();
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

}  // namespace

std::optional<std::string> encode_for_system(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n') text += '\r';
        text += c;
    }
    auto wide = valid_wide(text);
    if (!wide) return std::nullopt;
    if (wide->empty()) return std::string();
    UINT page = GetACP();
    if (page == CP_UTF8) return text;
    // GB 18030 holds every character and takes neither the flag nor the used-default check.
    bool checked = page != 54936;
    DWORD flags = checked ? WC_NO_BEST_FIT_CHARS : 0;
    BOOL used_default = FALSE;
    BOOL* used = checked ? &used_default : nullptr;
    int size = static_cast<int>(wide->size());
    int length = WideCharToMultiByte(page, flags, wide->data(), size, nullptr, 0, nullptr, used);
    if (length == 0 || used_default) return std::nullopt;
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(page, flags, wide->data(), size, out.data(), length, nullptr, used);
    if (used_default) return std::nullopt;
    return out;
}

std::string system_text_to_utf8(std::string_view system_text) {
    if (system_text.empty()) return std::string();
    int size = static_cast<int>(system_text.size());
    int length = MultiByteToWideChar(CP_ACP, 0, system_text.data(), size, nullptr, 0);
    if (length == 0) return valid_utf8(system_text);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, system_text.data(), size, wide.data(), length);
    return wide_to_utf8(wide);
}

}  // namespace kestrane

