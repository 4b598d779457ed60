#pragma once
// Turning between the window's UTF-8 texts and native paths. Paths stay native from the
// walk until a document is opened; only what goes to the pane becomes text.
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrane {

// Bytes as UTF-8, every invalid sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

// A field's text as a native path, unchanged in meaning.
std::filesystem::path path_from_utf8(std::string_view text);

// A native path as UTF-8 for the pane; never throws, whatever the bytes of the name.
std::string path_to_utf8(const std::filesystem::path& path);

}  // namespace kestrane
