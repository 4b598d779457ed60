#pragma once
// The hit list of one document and the report line written for it.
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// Appends number once for each keyword that occurs in text (case-sensitive; an empty
// keyword occurs everywhere), in keyword order.
void add_hits(std::string_view text, int number, const std::vector<std::string>& keywords,
              std::vector<int>& hits);

// display "中第[2, 5, 5]段落存在关键字【" field "】\n"
std::string report_line(std::string_view display, const std::vector<int>& hits, std::string_view field);

}  // namespace kestrane
