#include "automation/engine/user_name.h"

#include <windows.h>

#include "common/wide_text.h"

namespace kestrane::engine {

std::string system_user_name() {
    wchar_t name[257];  // UNLEN + 1
    DWORD length = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &length) || length <= 1) return {};
    return wide_to_utf8(std::wstring_view(name, length - 1));  // without the terminating zero
}

}  // namespace kestrane::engine
