// Windows: the new content goes to a new file beside the document under the same short
// temporary name, written and flushed through its handle (FlushFileBuffers), and then
// moved over the document in a move that writes through; a read-only file is left
// alone, and the file's own permissions are copied. Every call takes the extended-length
// form of the path, so a document at a path of any length is replaced.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <random>
#include <system_error>

#include "common/long_path.h"
#include "docx/package/file_replace.h"
#include "docx/package/leftover_names.h"
#include "docx/package/write_access.h"

namespace kestrane::docx {

namespace fs = std::filesystem;

struct StagedFile {
    fs::path target;
    fs::path temp;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool placed = false;
    void close() {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
};

void StagedFileDeleter::operator()(StagedFile* staged) const {
    staged->close();
    std::error_code ec;
    if (!staged->placed && !staged->temp.empty()) fs::remove(staged->temp, ec);
    delete staged;
}

Expected<Staged> stage_file(const fs::path& link, std::string_view bytes, FileCalls&) {
    std::error_code ec;
    Staged staged(new StagedFile);
    const fs::path linked = long_path(link);
    staged->target = fs::is_symlink(linked, ec) ? fs::path(long_path(fs::canonical(linked, ec))) : linked;
    if (ec) return Reason::cannot_write;
    if (auto writable = check_writable(staged->target); !writable)
        return writable.reason() == Reason::read_only ? Reason::read_only : Reason::cannot_write;
    const fs::perms perms = fs::status(staged->target, ec).permissions();
    if (ec) return Reason::cannot_write;
    std::random_device device;
    for (int attempt = 0; attempt < 100 && staged->handle == INVALID_HANDLE_VALUE; ++attempt) {
        fs::path candidate = staged->target.parent_path() /
                             temporary_name((static_cast<std::uint64_t>(device()) << 32) ^ device());
        staged->handle = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (staged->handle != INVALID_HANDLE_VALUE) staged->temp = candidate;
        else if (::GetLastError() != ERROR_FILE_EXISTS) return Reason::cannot_write;
    }
    if (staged->handle == INVALID_HANDLE_VALUE) return Reason::cannot_write;
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(staged->handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return Reason::cannot_write;
        bytes.remove_prefix(written);
    }
    fs::permissions(staged->temp, perms, ec);
    if (ec) return Reason::cannot_write;
    return staged;
}

// Handles are not scarce here; the bound keeps memory and the work waiting small.
std::size_t staged_files_at_most() { return 1024; }

// FlushFileBuffers writes what is left when it is called.
void start_staged_writeback(StagedFile&) {}

WholeFlush flush_staged_file_system(StagedFile&, FileCalls& calls) {
    if (calls.flush_file_system(0) == 0) return WholeFlush::done;
    return errno == ENOTSUP ? WholeFlush::not_offered : WholeFlush::failed;
}

bool flush_staged(StagedFile& staged, FileCalls& calls) {
    return calls.flush(reinterpret_cast<FileCalls::Handle>(staged.handle)) == 0;
}

// No second name here: the move frees the old file itself.
Expected<fs::path> place_staged(StagedFile& staged, FileCalls& calls, bool) {
    staged.close();
    if (calls.rename(0, staged.temp.c_str(), 0, staged.target.c_str()) != 0) return Reason::cannot_write;
    staged.placed = true;
    return fs::path();
}

// The move frees the old file itself (place_staged leaves nothing to the reaper).
std::uint64_t replaced_size(const StagedFile&) { return 0; }

DirectoryKey staged_directory(const StagedFile& staged) {
    return {0, std::hash<fs::path::string_type>{}(staged.target.parent_path().native())};
}

bool flush_staged_directory(StagedFile&, FileCalls& calls) {
    return calls.flush_directory(0) == 0;
}

int FileCalls::flush(Handle file) { return ::FlushFileBuffers(reinterpret_cast<HANDLE>(file)) ? 0 : -1; }
int FileCalls::flush_directory(Handle) { return 0; }
// A volume can be flushed only by an administrator: each file is flushed on its own.
int FileCalls::flush_file_system(Handle directory) { return flush_whole(directory); }
int FileCalls::flush_whole(Handle) {
    errno = ENOTSUP;
    return -1;
}
int FileCalls::link(Handle, Name, Handle, Name, int) { return -1; }
int FileCalls::exchange(Handle, Name, Handle, Name) { return -1; }
int FileCalls::rename(Handle, Name from, Handle, Name to) {
    return ::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : -1;
}

FileCalls& system_file_calls() {
    static FileCalls calls;
    return calls;
}

}  // namespace kestrane::docx
