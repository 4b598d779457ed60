#pragma once
// A compound file written anew: every stream and storage of the original, with its class
// id, copied byte for byte, except the top-level streams given, whose bytes are replaced.
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/expected.h"

namespace kestrane::worddoc {

struct StreamBytes {
    std::string_view name;   // a stream directly in the root storage
    std::string_view bytes;  // its new content
};

// The new file, damaged when the original does not read as a compound file through and
// through or a replaced stream is not in it, cannot_write when the new one cannot be made.
docx::Expected<std::string> rewrite_compound(std::string_view file, const std::vector<StreamBytes>& replaced);

}  // namespace kestrane::worddoc
