#include "worddoc/gsf_file_name.h"

namespace kestrane::worddoc {

std::string gsf_file_name(const std::filesystem::path& path) { return path.native(); }

}  // namespace kestrane::worddoc
