#pragma once
// The names a replacement gives the files it makes beside a document: the new content's
// temporary file (which holds the old file once the two are swapped) and the old file
// kept under a second name for the reaper where they cannot be. Short and
// fixed in length, so that they fit in any directory whatever the document's own name,
// and distinct enough that no file of the user's is taken for one when an interrupted
// run's leftovers are cleared.
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrane::docx {

// ".kestrane-" and twelve lowercase hexadecimal digits of `random`, then ".tmp".
std::string temporary_name(std::uint64_t random);
// The same name ending in ".old".
std::string old_name(std::string_view temporary);
// Whether a name is exactly either form.
bool is_leftover_name(std::string_view name);

}  // namespace kestrane::docx
