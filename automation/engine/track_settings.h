#pragma once
// Whether a document's settings turn on the tracking of changes (w:trackRevisions), so
// that the word processor records each replacement as a revision.
#include <string>
#include <string_view>

#include "docx/package/expected.h"
#include "docx/package/package.h"

namespace kestrane::engine {

// No settings part means no tracking; a settings relationship to a missing part, or a
// settings part that does not parse, is damaged. buffer is reused for the part's bytes.
docx::Expected<bool> tracks_revisions(const docx::Package& package, std::string_view main_part,
                                      std::string& buffer);

}  // namespace kestrane::engine
