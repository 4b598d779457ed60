#include "conversion_differences.h"

#include <algorithm>

namespace kestrane::test {

bool apply_differences(const std::string& file, const std::vector<ConversionDifference>& differences,
                       std::vector<std::string>& paragraphs) {
    std::size_t from = 0;
    for (const auto& d : differences) {
        if (file != d.file) continue;
        auto at = std::search(paragraphs.begin() + from, paragraphs.end(), d.docx.begin(), d.docx.end());
        if (at == paragraphs.end()) return false;
        at = paragraphs.erase(at, at + d.docx.size());
        at = paragraphs.insert(at, d.doc.begin(), d.doc.end());
        from = (at - paragraphs.begin()) + d.doc.size();
    }
    return true;
}

}  // namespace kestrane::test
