#include "locate/document_reader.h"

namespace kestrane {

namespace {

// The walk lists exactly the names ending in ".docx" or ".doc", compared case-sensitively.
bool is_doc(const std::filesystem::path& path) {
    const auto& name = path.native();
    constexpr std::filesystem::path::value_type kDoc[] = {'.', 'd', 'o', 'c'};
    if (name.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (name[name.size() - 4 + i] != kDoc[i]) return false;
    return true;
}

}  // namespace

docx::Expected<void> DocumentReader::read(const std::filesystem::path& path,
                                          const std::function<void(std::string_view)>& each) {
    if (is_doc(path)) return doc_.read(path, each);
    return docx_.read(path, each);
}

}  // namespace kestrane
