#include <windows.h>

#include "discovery/base_directory.h"
#include "discovery/path_forms.h"

namespace kestrane {

native_string base_directory(const native_string& walk_text, const native_string& working_directory) {
    const bool drive_relative = walk_text.size() >= 2 && walk_text[1] == L':' &&
                                (walk_text.size() == 2 || !WindowsForm::is_separator(walk_text[2]));
    if (!drive_relative || detail::same_drive_letter<WindowsForm>(walk_text.substr(0, 2), working_directory.substr(0, 2)))
        return working_directory;
    // "D:" alone resolves to the current directory the system keeps for drive D.
    const std::wstring drive = walk_text.substr(0, 2);
    wchar_t buffer[MAX_PATH];
    DWORD length = GetFullPathNameW(drive.c_str(), MAX_PATH, buffer, nullptr);
    if (length == 0 || length >= MAX_PATH) return drive + L"\\";
    return std::wstring(buffer, length);
}

}  // namespace kestrane
