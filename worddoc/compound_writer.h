#pragma once
// A compound file rewritten: every stream and storage of the original, with its class id,
// kept byte for byte, except the top-level streams given, whose bytes are replaced.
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
// Written directly from the original where its layout allows (compound_patch.h), else
// as a whole.
docx::Expected<std::string> rewrite_compound(std::string_view file, const std::vector<StreamBytes>& replaced);

// The same, the whole file written anew by the platform's library: libgsf, on Windows the
// system's structured storage.
docx::Expected<std::string> rewrite_whole_compound(std::string_view file, const std::vector<StreamBytes>& replaced);

}  // namespace kestrane::worddoc
