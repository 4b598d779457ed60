// Windows listing: FindFirstFileExW on the directory's extended-length form ("\\?\C:\..."
// or "\\?\UNC\server\share\..."), which has no 260-character limit. That form takes the
// path literally, so it is made absolute and normalised first, as the display form is.
#include <windows.h>

#include "discovery/base_directory.h"
#include "discovery/directory_listing.h"
#include "discovery/path_forms.h"

namespace kestrane {

namespace {

std::wstring current_directory() {
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring cwd(length, L'\0');
    length = GetCurrentDirectoryW(length, cwd.data());
    cwd.resize(length);
    return cwd;
}

std::wstring extended_length(const native_string& directory) {
    if (directory.rfind(L"\\\\?\\", 0) == 0) return directory;
    std::wstring full = display_text<WindowsForm>(directory, base_directory(directory, current_directory()));
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool is_dot_entry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

bool list_directory(const native_string& directory, const std::function<void(native_view)>& on_file,
                    std::vector<native_string>& subdirectories) {
    if (directory.empty()) return false;
    std::wstring pattern = extended_length(directory);
    if (!WindowsForm::is_separator(pattern.back())) pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        if (is_dot_entry(entry.cFileName)) continue;
        const bool is_directory = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        // Symbolic links and junctions; other reparse points (cloud folders) are real ones.
        const bool is_link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                             (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
                              entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
        if (!is_directory) on_file(native_view(entry.cFileName));
        else if (!is_link) subdirectories.emplace_back(entry.cFileName);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return true;
}

}  // namespace kestrane
