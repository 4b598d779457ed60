#pragma once
// Listing one directory for the walk, through the platform's own calls where they are
// cheaper than std::filesystem (no path object per entry).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

using native_string = std::filesystem::path::string_type;
using native_view = std::basic_string_view<native_string::value_type>;

// Lists `directory` in the system's order: calls on_file for every entry that is neither a
// directory nor a link to one, and collects the names of subdirectories that are not links.
// Links to directories are neither. False, with nothing listed, when the directory cannot
// be opened; a read failure part way ends the listing there.
bool list_directory(const native_string& directory, const std::function<void(native_view)>& on_file,
                    std::vector<native_string>& subdirectories);

}  // namespace kestrane
