// POSIX listing: readdir with the entry type it reports, a stat only for links and for
// file systems that report no type.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "discovery/directory_listing.h"

namespace kestrane {

bool list_directory(const native_string& directory, const std::function<void(native_view)>& on_file,
                    std::vector<native_string>& subdirectories) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        bool is_directory = entry->d_type == DT_DIR;
        bool is_link = entry->d_type == DT_LNK;
        struct stat st;
        if (entry->d_type == DT_UNKNOWN && fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            is_directory = S_ISDIR(st.st_mode);
            is_link = S_ISLNK(st.st_mode);
        }
        if (is_link && fstatat(dirfd(dir), name, &st, 0) == 0) is_directory = S_ISDIR(st.st_mode);
        if (!is_directory) on_file(native_view(name, std::strlen(name)));
        else if (!is_link) subdirectories.emplace_back(name);
    }
    closedir(dir);
    return true;
}

}  // namespace kestrane
