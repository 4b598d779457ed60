#include "automation/engine/user_name.h"

#include <windows.h>

namespace kestrane::engine {

std::string system_user_name() {
    wchar_t name[257];  // UNLEN + 1
    DWORD length = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &length) || length <= 1) return {};
    const int wide = static_cast<int>(length - 1);  // without the terminating zero
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace kestrane::engine
