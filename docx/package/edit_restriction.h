#pragma once
// Editing a document restricts for itself, as the word processor enforces it when it
// opens the document (a .docx's w:documentProtection, a .doc's document properties).
// Every backend of ours leaves a document that a replacement would change, but whose
// restriction forbids that change, as it was; changes that must be tracked are recorded as
// revisions where the backend can, and refused where it cannot.
#include "docx/package/reason.h"

namespace kestrane::docx {

enum class EditRestriction {
    none,             // no restriction, or one that is not enforced
    read_only,        // no changes at all
    comments,         // comments only
    forms,            // filling in form fields only
    tracked_changes,  // every change tracked as a revision
};

// The reason a document is left as it was under the restriction, when the change would
// have to be tracked and the backend cannot (tracked_changes), or may not be made at all.
inline Reason restriction_reason(EditRestriction restriction) {
    switch (restriction) {
        case EditRestriction::read_only: return Reason::locked_read_only;
        case EditRestriction::comments: return Reason::locked_comments;
        case EditRestriction::forms: return Reason::locked_forms;
        default: return Reason::locked_tracked;
    }
}

}  // namespace kestrane::docx
