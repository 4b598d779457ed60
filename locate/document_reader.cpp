#include "locate/document_reader.h"

#include "docx/package/content_kind.h"
#include "docx/package/package.h"
#include "docx/package/whole_file.h"

namespace kestrane {

docx::Expected<void> DocumentReader::read(const std::filesystem::path& path,
                                          const std::function<void(std::string_view)>& each) {
    // The file is read once: its first bytes choose the reader, which reads it from memory.
    switch (docx::read_whole_file(path, file_, docx::kInMemoryLimit)) {
        case docx::WholeFile::cannot_open: return docx::Reason::cannot_open;
        case docx::WholeFile::read:
            if (docx::for_legacy_reader(docx::content_kind(file_), path)) return doc_.read_bytes(file_, each);
            return docx_.read_held(file_, each);
        case docx::WholeFile::too_large: break;
    }
    // Larger files are read by each reader from the file itself.
    if (docx::for_legacy_reader(docx::file_content_kind(path, file_), path)) return doc_.read(path, each);
    return docx_.read(path, each);
}

}  // namespace kestrane
