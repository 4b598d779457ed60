#include "locate/hit_list.h"

namespace kestrane {

void add_hits(std::string_view text, int number, const std::vector<std::string>& keywords,
              std::vector<int>& hits) {
    for (const auto& keyword : keywords)
        if (text.find(keyword) != std::string_view::npos) hits.push_back(number);
}

std::string report_line(std::string_view display, const std::vector<int>& hits, std::string_view field) {
    std::string line(display);
    line += "中第[";
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (i) line += ", ";
        line += std::to_string(hits[i]);
    }
    line += "]段落存在关键字【";
    line += field;
    line += "】\n";
    return line;
}

}  // namespace kestrane
