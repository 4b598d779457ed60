#include "automation/engine/leftover_sweeps.h"

namespace kestrane::engine {

bool LeftoverSweeps::claim(const std::filesystem::path::string_type& directory, Clock::time_point made) {
    std::lock_guard lock(mutex_);
    auto [it, first] = begun_.try_emplace(directory, Clock::now());
    if (first) return true;
    if (it->second >= made) return false;
    it->second = Clock::now();
    return true;
}

}  // namespace kestrane::engine
