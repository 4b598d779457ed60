#include "automation/office/profile_slot.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "automation/automation_error.h"

namespace kestrane::office {

namespace {

constexpr int kSlots = 16;
constexpr const char* kNoProfile = "无法创建办公套件的配置文件夹";

}  // namespace

std::filesystem::path cache_folder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "kestrane";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    }
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "kestrane";
    return std::filesystem::temp_directory_path() / ("kestrane-" + std::to_string(::getuid()));
}

ProfileSlot::ProfileSlot() {
    const std::filesystem::path base = cache_folder();
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    // Only the user may see the profile: it holds the office's settings and caches.
    std::filesystem::permissions(base, std::filesystem::perms::owner_all, ec);
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::filesystem::path lock_path = base / ("office-" + std::to_string(slot) + ".lock");
        const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        lock_ = fd;
        profile_ = base / ("office-" + std::to_string(slot));
        std::filesystem::create_directories(profile_, ec);
        return;
    }
    throw automation::AutomationError(kNoProfile);
}

ProfileSlot::~ProfileSlot() {
    if (lock_ >= 0) ::close(lock_);
}

}  // namespace kestrane::office
