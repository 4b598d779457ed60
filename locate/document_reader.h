#pragma once
// The body paragraphs of one listed document, whichever its format: a name ending in
// ".doc" goes to the Word 97-2003 reader, every other to the .docx reader. Each reader
// keeps its buffers from one document to the next, so keep one of these per thread.
#include <filesystem>
#include <functional>
#include <string_view>

#include "worddoc/doc_reader.h"
#include "docx/body_reader.h"
#include "docx/package/expected.h"

namespace kestrane {

class DocumentReader {
public:
    // Calls each(text) for every body paragraph in document order; on failure the
    // paragraphs given before it are to be disregarded.
    docx::Expected<void> read(const std::filesystem::path& path, const std::function<void(std::string_view)>& each);

private:
    docx::BodyReader docx_;
    worddoc::DocReader doc_;
};

}  // namespace kestrane
