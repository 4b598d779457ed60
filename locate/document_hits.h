#pragma once
// Locating in one document: its hit list, or why it could not be read.
#include <filesystem>
#include <string>
#include <vector>

#include "docx/package/expected.h"
#include "locate/document_reader.h"

namespace kestrane {

// Replaces hits with the hit list of the document at path. On failure hits is empty.
docx::Expected<void> document_hits(DocumentReader& reader, const std::filesystem::path& path,
                                   const std::vector<std::string>& keywords, std::vector<int>& hits);

}  // namespace kestrane
