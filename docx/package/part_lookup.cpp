#include "docx/package/part_lookup.h"

#include <string>

#include "docx/package/part_names.h"

namespace kestrane::docx {

zip_int64_t locate_part(zip_t* archive, std::string_view part_name) {
    const std::string name(part_name);
    zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    if (index >= 0) return index;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive, i, 0);
        if (entry && same_part_name(entry, part_name)) return i;
    }
    return -1;
}

}  // namespace kestrane::docx
