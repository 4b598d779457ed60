#pragma once
// Finding a part's entry in an opened archive: by its exact name, else by a name that
// differs only in ASCII case, as part names compare.
#include <string_view>

#include <zip.h>

namespace kestrane::docx {

// The entry's index, or -1.
zip_int64_t locate_part(zip_t* archive, std::string_view part_name);

// Whether two entries name the same part. Readers differ in which of them they take, so
// such a package says different things to different readers.
bool has_duplicate_part_names(zip_t* archive);

}  // namespace kestrane::docx
