#include "record/record_file.h"

#include <cerrno>
#include <optional>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// The C library's reason for the last failure; an I/O error when it left none.
std::error_code last_error() {
    int code = errno;
    return code != 0 ? std::error_code(code, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

std::FILE* open_for_append(const fs::path& file) {
    errno = 0;
#ifdef _WIN32
    return _wfopen(file.c_str(), L"ab");
#else
    return std::fopen(file.c_str(), "ab");
#endif
}

}  // namespace

std::size_t write_bytes(std::FILE* file, std::string_view bytes, std::error_code& reason) {
    errno = 0;
    std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (written != bytes.size()) reason = last_error();
    return written;
}

std::error_code append_block(const fs::path& file, std::string_view bytes, const WriteBytes& write) {
    std::FILE* stream = open_for_append(file);
    if (stream == nullptr) return last_error();

    // The size to cut back to; a device or pipe has none and cannot be cut.
    std::error_code reason;
    std::optional<std::uintmax_t> start;
    if (fs::is_regular_file(file, reason)) start = fs::file_size(file, reason);
    if (reason) {
        std::fclose(stream);
        return reason;
    }
    if (write(stream, bytes, reason) != bytes.size() && !reason) reason = std::make_error_code(std::errc::io_error);
    if (!reason) {
        errno = 0;
        if (std::fflush(stream) != 0) reason = last_error();
    }
    errno = 0;
    if (std::fclose(stream) != 0 && !reason) reason = last_error();

    if (reason && start) {
        // Whatever part of the block reached the file goes again.
        std::error_code ignored;
        fs::resize_file(file, *start, ignored);
    }
    return reason;
}

}  // namespace kestrane
