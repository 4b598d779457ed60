#include "docx/package/part_names.h"

#include <vector>

namespace kestrane::docx {

bool same_part_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string relationships_part_name(std::string_view source_part) {
    auto slash = source_part.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? "" : source_part.substr(0, slash + 1);
    std::string_view name = slash == std::string_view::npos ? source_part : source_part.substr(slash + 1);
    std::string out(folder);
    out += "_rels/";
    out += name;
    out += ".rels";
    return out;
}

std::string resolve_target(std::string_view source_part, std::string_view target) {
    auto hash = target.find('#');
    if (hash != std::string_view::npos) target = target.substr(0, hash);
    if (target.empty()) return {};

    std::vector<std::string_view> parts;
    auto push_segments = [&](std::string_view path) -> bool {
        while (!path.empty()) {
            auto slash = path.find('/');
            std::string_view segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (segment.empty() || segment == ".") continue;
            if (segment == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(segment);
            }
        }
        return true;
    };

    if (target.empty() || target.front() != '/') {
        auto slash = source_part.rfind('/');
        if (slash != std::string_view::npos) push_segments(source_part.substr(0, slash));
    }
    if (!push_segments(target)) return {};

    std::string out;
    for (auto segment : parts) {
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

}  // namespace kestrane::docx
