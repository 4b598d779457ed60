// Other platforms: the same through the standard library.
#include <atomic>
#include <fstream>
#include <system_error>

#include "docx/package/file_replace.h"

namespace kestrane::docx {

namespace fs = std::filesystem;

bool replace_file(const fs::path& target, std::string_view bytes, OldFileReaper*) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    const fs::perms perms = fs::status(target, ec).permissions();
    if (ec) return false;
    fs::path temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target;
        candidate += L".tmp" + std::to_wstring(++counter);
        if (!fs::exists(candidate, ec)) {
            temp = candidate;
            break;
        }
    }
    if (temp.empty()) return false;
    bool ok;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    if (ok) fs::permissions(temp, perms, ec), ok = !ec;
    if (ok) fs::rename(temp, target, ec), ok = !ec;
    if (!ok) fs::remove(temp, ec);
    return ok;
}

}  // namespace kestrane::docx
