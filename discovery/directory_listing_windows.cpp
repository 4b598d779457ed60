// Listing through std::filesystem, for platforms without the POSIX calls: a directory is
// held by its path.
#include <system_error>

#include "discovery/directory_listing.h"

namespace kestrane {

namespace fs = std::filesystem;

OpenDirectory OpenDirectory::open_start(const native_string& text) {
    OpenDirectory d;
    std::error_code ec;
    if (fs::is_directory(fs::path(text), ec)) d.path_ = text;
    return d;
}

OpenDirectory OpenDirectory::open_below(const OpenDirectory& base, const native_string& relative) {
    OpenDirectory d;
    if (!base.is_open()) return d;
    const fs::path path = fs::path(base.path_) / relative;
    std::error_code ec;
    if (!fs::is_symlink(path, ec) && fs::is_directory(path, ec)) d.path_ = path.native();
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
    std::error_code ec;
    fs::directory_iterator it(fs::path(path_), ec);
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
