#include "support/doc_files.h"

#include <algorithm>

namespace kestrane::test {

namespace fs = std::filesystem;

std::vector<fs::path> files_in(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == fs::path(extension)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> doc_files() {
    std::vector<fs::path> files = files_in(KESTRANE_DOC_FIXTURES, ".doc");
    const std::vector<fs::path> corpus = files_in(KESTRANE_DOC_CORPUS_DIR, ".doc");
    files.insert(files.end(), corpus.begin(), corpus.end());
    return files;
}

}  // namespace kestrane::test
