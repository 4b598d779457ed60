// Native paths are bytes: taken as they stand, shown as valid UTF-8.
#include "common/native_text.h"

namespace kestrane {

std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

std::string path_to_utf8(const std::filesystem::path& path) { return valid_utf8(path.native()); }

}  // namespace kestrane
