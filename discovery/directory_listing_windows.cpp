// Listing through std::filesystem, for platforms without the POSIX calls.
#include <system_error>

#include "discovery/directory_listing.h"

namespace kestrane {

namespace fs = std::filesystem;

bool list_directory(const native_string& directory, const std::function<void(native_view)>& on_file,
                    std::vector<native_string>& subdirectories) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(directory), ec);
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code kind_ec;
        if (entry.is_directory(kind_ec)) {
            if (!entry.is_symlink(kind_ec)) subdirectories.push_back(entry.path().filename().native());
            continue;
        }
        on_file(entry.path().filename().native());
    }
    return true;
}

}  // namespace kestrane
