#include "worddoc/compound_writer.h"

#include "worddoc/compound_patch.h"

namespace kestrane::worddoc {

docx::Expected<std::string> rewrite_compound(std::string_view file, const std::vector<StreamBytes>& replaced) {
    if (auto patched = patch_compound(file, replaced)) return std::move(*patched);
    return rewrite_whole_compound(file, replaced);
}

}  // namespace kestrane::worddoc
