#include "locate/document_hits.h"

#include "locate/hit_list.h"

namespace kestrane {

docx::Expected<void> document_hits(DocumentReader& reader, const std::filesystem::path& path,
                                   const std::vector<std::string>& keywords, std::vector<int>& hits) {
    hits.clear();
    int number = 0;
    auto read = reader.read(path, [&](std::string_view text) { add_hits(text, ++number, keywords, hits); });
    if (!read) hits.clear();
    return read;
}

}  // namespace kestrane
