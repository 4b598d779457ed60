#pragma once
// The directories of the walk, held open so that each subdirectory is opened relative to
// its parent (on POSIX, by descriptor): no path is too long to be walked, and listing
// goes through the platform's own calls where they are cheaper than std::filesystem (no
// path object per entry).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

using native_string = std::filesystem::path::string_type;
using native_view = std::basic_string_view<native_string::value_type>;

class OpenDirectory {
public:
    // The directory that text names, followed when it is a link (the start of a walk).
    static OpenDirectory open_start(const native_string& text);
    // The directory at `relative` (names joined by separators) below base, not followed
    // when its last component is a link.
    static OpenDirectory open_below(const OpenDirectory& base, const native_string& relative);

    OpenDirectory() = default;
    OpenDirectory(OpenDirectory&& other) noexcept;
    OpenDirectory& operator=(OpenDirectory&& other) noexcept;
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;
    ~OpenDirectory();

    bool is_open() const;

    // Lists the directory in the system's order: calls on_file for every entry that is
    // neither a directory nor a link to one, and collects the names of subdirectories
    // that are not links. Links to directories are neither. False, with nothing listed,
    // when it cannot be read; a read failure part way ends the listing there.
    bool list(const std::function<void(native_view)>& on_file, std::vector<native_string>& subdirectories) const;

private:
    std::intptr_t descriptor_ = -1;  // POSIX: the directory's descriptor
    native_string path_;             // elsewhere: its path
};

}  // namespace kestrane
