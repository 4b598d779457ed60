#pragma once
// The body paragraphs of one listed document, read by what the file holds, not by its
// name: a zip package goes to the .docx reader, a compound file to the Word 97-2003
// reader, and a file of neither kind to the reader its name points to, which names what
// it is (docx/package/content_kind.h). Each reader keeps its buffers from one document to
// the next, so keep one of these per thread.
#include <filesystem>
#include <functional>
#include <string>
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
    std::string file_;  // the whole file, when small enough to be read at once
};

}  // namespace kestrane
