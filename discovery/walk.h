#pragma once
// The document walk: every .docx and .doc file below a directory, in walk order.
#include <filesystem>
#include <string>
#include <vector>

#include "discovery/document_list.h"

namespace kestrane {

// Walks start_text top-down and depth first: a directory's files in listing order, then
// each subdirectory in listing order. Links to directories are not descended; directories
// that cannot be listed give nothing. With a keyword, only names that contain it count.
// Each directory is opened relative to its parent, so paths of any length are walked.
DocumentList walk_documents(const std::filesystem::path& start_text,
                            const std::filesystem::path::string_type* keyword = nullptr);

// Absolute, normalised form of a walk path against the working directory given.
std::filesystem::path display_path(const std::filesystem::path& walk_path,
                                   const std::filesystem::path& working_directory);

}  // namespace kestrane
