#include "doc/gsf_file_name.h"

namespace kestrane::doc {

std::string gsf_file_name(const std::filesystem::path& path) { return path.native(); }

}  // namespace kestrane::doc
