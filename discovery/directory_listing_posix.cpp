// POSIX: directories opened by descriptor, each relative to its parent; readdir with the
// entry type it reports, a stat only for links and for file systems that report no type.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "common/any_length_path.h"
#include "discovery/directory_listing.h"

namespace kestrane {

OpenDirectory OpenDirectory::open_start(const native_string& text) {
    OpenDirectory d;
    d.descriptor_ = open_any_length(AT_FDCWD, text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return d;
}

OpenDirectory OpenDirectory::open_below(const OpenDirectory& base, const native_string& relative) {
    OpenDirectory d;
    if (base.is_open())
        d.descriptor_ = open_any_length(static_cast<int>(base.descriptor_), relative,
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return d;
}

OpenDirectory::OpenDirectory(OpenDirectory&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenDirectory& OpenDirectory::operator=(OpenDirectory&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(static_cast<int>(descriptor_));
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

OpenDirectory::~OpenDirectory() {
    if (descriptor_ >= 0) ::close(static_cast<int>(descriptor_));
}

bool OpenDirectory::is_open() const { return descriptor_ >= 0; }

bool OpenDirectory::list(const std::function<void(native_view)>& on_file,
                         std::vector<native_string>& subdirectories) const {
    if (!is_open()) return false;
    // The listing reads through a second descriptor, so that this one stays open for the
    // subdirectories.
    const int copy = ::dup(static_cast<int>(descriptor_));
    if (copy < 0) return false;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        bool is_directory = entry->d_type == DT_DIR;
        bool is_link = entry->d_type == DT_LNK;
        struct stat st;
        if (entry->d_type == DT_UNKNOWN && ::fstatat(copy, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            is_directory = S_ISDIR(st.st_mode);
            is_link = S_ISLNK(st.st_mode);
        }
        if (is_link && ::fstatat(copy, name, &st, 0) == 0) is_directory = S_ISDIR(st.st_mode);
        if (!is_directory) on_file(native_view(name, std::strlen(name)));
        else if (!is_link) subdirectories.emplace_back(name);
    }
    ::closedir(dir);
    return true;
}

}  // namespace kestrane
