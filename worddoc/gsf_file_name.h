#pragma once
// A path in the form libgsf's file inputs take: the native bytes on POSIX, UTF-8 on
// Windows (where GLib names files in UTF-8).
#include <filesystem>
#include <string>

namespace kestrane::worddoc {

std::string gsf_file_name(const std::filesystem::path& path);

}  // namespace kestrane::worddoc
