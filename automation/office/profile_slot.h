#pragma once
// The office's profile folder, one of a few under the user's cache, held with a lock for
// as long as this object lives. An office started on a profile another office already
// uses would hand its work to that one and exit, so two programs running at once (or
// two offices of one program) each take a slot of their own. The profile is kept from
// one run to the next: the office takes seconds longer to make a new one.
#include <filesystem>

namespace kestrane::office {

class ProfileSlot {
public:
    // Takes the first free slot; throws AutomationError when none can be had.
    ProfileSlot();
    ~ProfileSlot();
    ProfileSlot(const ProfileSlot&) = delete;
    ProfileSlot& operator=(const ProfileSlot&) = delete;

    const std::filesystem::path& profile() const { return profile_; }

private:
    std::filesystem::path profile_;
    int lock_ = -1;
};

// $XDG_CACHE_HOME/kestrane, or ~/.cache/kestrane, or a folder under the temporary one.
std::filesystem::path cache_folder();

}  // namespace kestrane::office
