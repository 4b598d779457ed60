// Native paths are wide strings: UTF-8 converted both ways.
#include "common/native_text.h"

#include "common/wide_text.h"

namespace kestrane {

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string path_to_utf8(const std::filesystem::path& path) {
    // Through the system's converter, so that a lone surrogate becomes U+FFFD instead of
    // throwing as the path's own conversion would.
    return wide_to_utf8(path.native());
}

}  // namespace kestrane
