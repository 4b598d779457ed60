// Other platforms: the same through the standard library, under the same short temporary
// name; a read-only file is left alone, and the file's own permissions are copied.
#include <fstream>
#include <random>
#include <system_error>

#include "docx/package/file_replace.h"
#include "docx/package/leftover_names.h"
#include "docx/package/write_access.h"

namespace kestrane::docx {

namespace fs = std::filesystem;

Expected<void> replace_file(const fs::path& link, std::string_view bytes, const ReplaceOptions&) {
    std::error_code ec;
    const fs::path target = fs::is_symlink(link, ec) ? fs::canonical(link, ec) : link;
    if (ec) return Reason::cannot_write;
    if (auto writable = check_writable(target); !writable)
        return writable.reason() == Reason::read_only ? Reason::read_only : Reason::cannot_write;
    const fs::perms perms = fs::status(target, ec).permissions();
    if (ec) return Reason::cannot_write;
    std::random_device device;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && temp.empty(); ++attempt) {
        fs::path candidate = target.parent_path() /
                             temporary_name((static_cast<std::uint64_t>(device()) << 32) ^ device());
        if (!fs::exists(candidate, ec) && !ec) temp = candidate;
    }
    if (temp.empty()) return Reason::cannot_write;
    bool ok;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    if (ok) fs::permissions(temp, perms, ec), ok = !ec;
    if (ok) fs::rename(temp, target, ec), ok = !ec;
    if (!ok) fs::remove(temp, ec);
    if (!ok) return Reason::cannot_write;
    return {};
}

}  // namespace kestrane::docx
