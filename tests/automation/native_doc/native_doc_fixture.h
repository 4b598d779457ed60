#pragma once
// What the native .doc backend's tests share: documents of the .doc builder, a stand-in
// for the .doc editor that writes the edited text as a new builder document (for the
// path past the editor: the check, the store, the counts), and one run of the window's
// replacement through the backend.
#include <filesystem>
#include <string>

#include "automation/native_doc/native_doc_factory.h"
#include "common/plain_window.h"
#include "doc_builder.h"

namespace kestrane::test {

// A document of one piece (UTF-16, or one byte a character).
DocLayout one_piece(std::u16string text, bool compressed = false);

// An editor for documents of this layout: the edits applied to its text, every position
// after them shifted, the whole written anew by the builder as one uncompressed piece.
native_doc::DocEditor rebuilding_editor(DocLayout layout);

struct NativeRun {
    PlainWindow window;
    native_doc::PathCounts counts;
};

// Replaces find by replacement in every document below dir in the mode.
NativeRun run_native(const std::filesystem::path& dir, const std::string& find, const std::string& replacement,
                     const std::string& mode, native_doc::NativeDocOptions options);

// The body paragraphs the reader reads from the file.
std::vector<std::string> body_of(const std::filesystem::path& file);

}  // namespace kestrane::test
