#pragma once
// How a Word 97-2003 document restricts its own editing, from its document properties
// (the Dop): the protection Word has enforced since Word 97 (forms, comments, tracked
// changes), and the one of newer files (fEnforceDocProt with iDocProtCur, read-only
// among them). Every .doc path of ours asks this before it changes a document.
#include <optional>
#include <string_view>

#include "docx/package/edit_restriction.h"
#include "worddoc/fib.h"

namespace kestrane::worddoc {

// The restriction the Dop's bytes (as many as the FIB gives them) put on editing; none
// for a Dop too short to hold the flags.
docx::EditRestriction doc_protection(std::string_view dop);

// The same from the table stream the FIB's Dop lies in, as far as it lies inside.
docx::EditRestriction doc_protection(std::string_view table, const Fib& fib);

// The reason a .doc path leaves a document as it was when a replacement would change it
// under the restriction; none without one. No .doc path records revisions, so a
// document whose changes must be tracked is refused too.
std::optional<docx::Reason> refused_change(docx::EditRestriction restriction);

}  // namespace kestrane::worddoc
