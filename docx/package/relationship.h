#pragma once
// One internal relationship of a part, as the package's relationship parts list them.
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::docx {

// Its target already resolved to a part name.
struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

inline constexpr std::string_view kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kStrictOfficeDocumentType =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

// The relationship with the given id, or nullptr.
inline const Relationship* find_by_id(const std::vector<Relationship>& list, std::string_view id) {
    for (const auto& rel : list)
        if (rel.id == id) return &rel;
    return nullptr;
}

}  // namespace kestrane::docx
