#include "docx/package/part_lookup.h"

#include <algorithm>
#include <string>
#include <vector>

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

bool has_duplicate_part_names(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<std::string_view> names;
    names.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* entry = zip_get_name(archive, i, 0)) names.emplace_back(entry);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::sort(names.begin(), names.end(), [&](std::string_view a, std::string_view b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return lower(x) < lower(y); });
    });
    for (std::size_t i = 1; i < names.size(); ++i)
        if (same_part_name(names[i - 1], names[i])) return true;
    return false;
}

}  // namespace kestrane::docx
