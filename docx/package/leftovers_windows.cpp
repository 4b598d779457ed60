#include <system_error>

#include "common/long_path.h"
#include "docx/package/leftover_names.h"
#include "docx/package/leftovers.h"

namespace kestrane::docx {

namespace fs = std::filesystem;

void remove_leftovers(const fs::path& directory, std::chrono::system_clock::time_point changed_before) {
    std::error_code ec;
    fs::directory_iterator it(long_path(directory), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code kind_ec;
        // Leftover names are ASCII; any other name is none of them.
        const std::wstring wide = entry.path().filename().native();
        std::string name;
        for (wchar_t c : wide) name += c < 0x80 ? static_cast<char>(c) : '?';
        if (!is_leftover_name(name) || !entry.is_regular_file(kind_ec)) continue;
        const auto changed = entry.last_write_time(kind_ec);
        if (kind_ec || fs::file_time_type::clock::to_sys(changed) >= changed_before) continue;
        fs::remove(entry.path(), kind_ec);
    }
}

}  // namespace kestrane::docx
