#pragma once
// A compound file with some of its top-level streams given new bytes, written directly
// from the original: every sector of every other stream, storage, the directory and the
// mini stream stays where it is, byte for byte; the new bytes take the replaced streams'
// own sectors first and sectors appended after the last one then, and only the FAT, the
// header's FAT list and the replaced streams' sizes change. Much cheaper than writing
// the whole file anew (compound_writer.h), which it stands in for when the file is laid
// out as this writer expects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worddoc/compound_writer.h"

namespace kestrane::worddoc {

// The new file; none when the file is not one this writer rewrites (an unusual header or
// sector size, a FAT beyond the header's own list, a replaced stream that is not a
// top-level stream of regular sectors both before and after, a chain that does not hold
// together, ...): the whole-file writer then decides.
std::optional<std::string> patch_compound(std::string_view file, const std::vector<StreamBytes>& replaced);

}  // namespace kestrane::worddoc
