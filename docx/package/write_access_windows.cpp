// Windows: the read-only attribute, which the standard library shows as a file without
// write permission.
#include <system_error>

#include "common/long_path.h"
#include "docx/package/write_access.h"

namespace kestrane::docx {

Expected<void> check_writable(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(long_path(path), ec);
    if (ec) return Reason::cannot_open;
    if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return Reason::read_only;
    return {};
}

}  // namespace kestrane::docx
