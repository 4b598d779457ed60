#pragma once
// Which directories have had the leftovers of interrupted runs cleared (Workspace::
// clear_leftovers_beside), shared by the instances of one engine: all the instances of an
// action are made before it begins, so each directory is read once for all of them, not
// once by each (eight readings, with eight instances, of a directory that the others keep
// changing). An instance made after a directory's sweep began sweeps it again.
#include <chrono>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace kestrane::engine {

class LeftoverSweeps {
public:
    using Clock = std::chrono::steady_clock;
    // Whether an instance made at `made` is to sweep the directory: true, and its sweep
    // counted as begun now, unless one began at or after `made`.
    bool claim(const std::filesystem::path::string_type& directory, Clock::time_point made);

private:
    std::mutex mutex_;
    std::unordered_map<std::filesystem::path::string_type, Clock::time_point> begun_;
};

}  // namespace kestrane::engine
