#include <windows.h>

#include "common/long_path.h"

namespace kestrane {

std::wstring long_path(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    if (text.rfind(L"\\\\?\\", 0) == 0 || text.empty()) return text;
    // GetFullPathNameW has no length limit of its own; it resolves the dots as the
    // system's other calls would, which the extended-length form no longer does.
    DWORD length = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
    if (length == 0) return text;
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(text.c_str(), length, full.data(), nullptr);
    full.resize(length);
    if (full.rfind(L"\\\\.\\", 0) == 0) return full;  // a device
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace kestrane
