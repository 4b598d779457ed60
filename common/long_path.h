#pragma once
// Reaching what a path of any length names on Windows: its extended-length form
// ("\\?\C:\..." or "\\?\UNC\server\share\..."), which the system's file calls take without
// the 260-character limit. Only the *_windows.cpp files use this.
#include <filesystem>
#include <string>

namespace kestrane {

// The path made absolute against the current directory and normalised ("." and ".."
// resolved, "/" made "\"), in extended-length form; one already in that form unchanged.
std::wstring long_path(const std::filesystem::path& path);

}  // namespace kestrane
