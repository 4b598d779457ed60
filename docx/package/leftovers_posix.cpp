#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/any_length_path.h"
#include "docx/package/leftover_names.h"
#include "docx/package/leftovers.h"

namespace kestrane::docx {

void remove_leftovers(const std::filesystem::path& directory, std::chrono::system_clock::time_point changed_before) {
    const int fd = open_any_length(AT_FDCWD, directory.native(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
    const auto limit = std::chrono::system_clock::to_time_t(changed_before);
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_leftover_name(entry->d_name)) continue;
        struct stat st;
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtim.tv_sec < limit) ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(listing);
}

}  // namespace kestrane::docx
