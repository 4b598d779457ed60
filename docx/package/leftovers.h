#pragma once
// Clearing what an interrupted replacement left beside the documents: its temporary files
// and the old files kept for the reaper (leftover_names.h), and nothing else.
#include <chrono>
#include <filesystem>

namespace kestrane::docx {

// Removes, from the directory, the regular files bearing a leftover name that were last
// changed before `changed_before`: those of an earlier run, never one that a replacement
// running now is making.
void remove_leftovers(const std::filesystem::path& directory, std::chrono::system_clock::time_point changed_before);

}  // namespace kestrane::docx
