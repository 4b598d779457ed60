#pragma once
// What a document's settings say about editing it: whether changes are tracked
// (w:trackRevisions), so that the word processor records each replacement as a revision,
// and how the document restricts its own editing (w:documentProtection, when enforced).
#include <string>
#include <string_view>

#include "docx/package/edit_restriction.h"
#include "docx/package/expected.h"
#include "docx/package/package.h"

namespace kestrane::engine {

struct EditSettings {
    bool track_revisions = false;
    docx::EditRestriction restriction = docx::EditRestriction::none;
    // Whether replacements are recorded as revisions: tracking is on, or enforced.
    bool tracks() const { return track_revisions || restriction == docx::EditRestriction::tracked_changes; }
    // Whether no replacement may be made at all.
    bool locked() const {
        return restriction != docx::EditRestriction::none && restriction != docx::EditRestriction::tracked_changes;
    }
};

// No settings part means neither; a settings relationship to a missing part, or a
// settings part that does not parse, is damaged. buffer is reused for the part's bytes.
// Editable ranges (w:permStart) do not lift a restriction: the document is taken as
// restricted as a whole.
docx::Expected<EditSettings> edit_settings(const docx::Package& package, std::string_view main_part,
                                           std::string& buffer);

}  // namespace kestrane::engine
