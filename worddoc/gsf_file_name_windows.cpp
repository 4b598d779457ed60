#include "worddoc/gsf_file_name.h"

namespace kestrane::worddoc {

std::string gsf_file_name(const std::filesystem::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace kestrane::worddoc
