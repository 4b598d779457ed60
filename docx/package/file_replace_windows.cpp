// Windows: the new bytes go to a new file of the same short temporary name in the
// document's directory, flushed to the disk when asked, and then take the document's place
// in one MoveFileExW (replacing, written through). A read-only document is left alone; the
// new file gets the old one's attributes. Every call takes the extended-length form, so a
// path of any length is worked on.
#include <windows.h>

#include <algorithm>
#include <random>
#include <system_error>

#include "common/long_path.h"
#include "docx/package/file_replace.h"
#include "docx/package/leftover_names.h"
#include "docx/package/write_access.h"

namespace kestrane::docx {

namespace fs = std::filesystem;

namespace {

struct File {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~File() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    bool close() {
        const bool ok = CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return ok;
    }
};

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

Expected<void> replace_file(const fs::path& link, std::string_view bytes, const ReplaceOptions& options) {
    std::error_code ec;
    const std::wstring linked = long_path(link);
    const std::wstring target = fs::is_symlink(linked, ec) ? long_path(fs::canonical(linked, ec)) : linked;
    if (ec) return Reason::cannot_write;
    if (auto writable = check_writable(target); !writable)
        return writable.reason() == Reason::read_only ? Reason::read_only : Reason::cannot_write;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Reason::cannot_write;
    const std::wstring directory = fs::path(target).parent_path().native();
    std::random_device device;
    std::wstring temp;
    File file;
    for (int attempt = 0; attempt < 100 && file.handle == INVALID_HANDLE_VALUE; ++attempt) {
        const std::string name = temporary_name((static_cast<std::uint64_t>(device()) << 32) ^ device());
        temp = directory + L'\\' + std::wstring(name.begin(), name.end());
        file.handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  (attributes & ~FILE_ATTRIBUTE_DIRECTORY) | FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file.handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file.handle == INVALID_HANDLE_VALUE) return Reason::cannot_write;
    bool ok = write_all(file.handle, bytes) && (!options.sync || FlushFileBuffers(file.handle));
    ok = file.close() && ok;
    if (ok)
        ok = MoveFileExW(temp.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | (options.sync ? MOVEFILE_WRITE_THROUGH : 0)) != 0;
    if (!ok) DeleteFileW(temp.c_str());
    if (!ok) return Reason::cannot_write;
    return {};
}

}  // namespace kestrane::docx
