// Windows listing: FindFirstFileExW on the directory's extended-length form ("\\?\C:\..."
// or "\\?\UNC\server\share\..."), which has no 260-character limit. That form takes the
// path literally, so the start is made absolute and normalised first, as the display form
// is; a directory below it is its parent's form and its names.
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

bool is_directory(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_dot_entry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

OpenDirectory OpenDirectory::open_start(const native_string& text) {
    OpenDirectory d;
    if (text.empty()) return d;
    std::wstring path = extended_length(text);
    if (is_directory(path)) d.path_ = std::move(path);
    return d;
}

// The names below base come from its listing, which leaves links out.
OpenDirectory OpenDirectory::open_below(const OpenDirectory& base, const native_string& relative) {
    OpenDirectory d;
    if (!base.is_open()) return d;
    std::wstring path = base.path_;
    if (!WindowsForm::is_separator(path.back())) path += L'\\';
    for (wchar_t c : relative) path += c == L'/' ? L'\\' : c;
    if (is_directory(path)) d.path_ = std::move(path);
    return d;
}

OpenDirectory::OpenDirectory(OpenDirectory&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

OpenDirectory& OpenDirectory::operator=(OpenDirectory&& other) noexcept {
    path_ = std::move(other.path_);
    other.path_.clear();
    return *this;
}

OpenDirectory::~OpenDirectory() = default;

bool OpenDirectory::is_open() const { return !path_.empty(); }

bool OpenDirectory::list(const std::function<void(native_view)>& on_file,
                         std::vector<native_string>& subdirectories) const {
    if (!is_open()) return false;
    std::wstring pattern = path_;
    if (!WindowsForm::is_separator(pattern.back())) pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        if (is_dot_entry(entry.cFileName)) continue;
        const bool directory = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        // Symbolic links and junctions; other reparse points (cloud folders) are real ones.
        const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                          (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
                           entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
        if (!directory) on_file(native_view(entry.cFileName));
        else if (!link) subdirectories.emplace_back(entry.cFileName);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return true;
}

}  // namespace kestrane
