#pragma once
// Why a document could not be read or written, with the text the results pane shows.
#include <string_view>

namespace kestrane::docx {

enum class Reason {
    not_docx,      // not a zip package, or no main document part
    damaged,       // a part is missing, does not parse, or is too large
    cannot_open,   // the file is missing or may not be read
    doc_format,    // a compound file (Word 97-2003) given to the .docx reader
    cannot_write,  // the changed package could not be written back
    not_doc,       // a .doc that is no compound file, or has no WordDocument stream
    encrypted,     // encrypted with a password or rights management: a .doc whose file
                   // information block says so, or a compound file holding an encrypted package
    old_word,      // a .doc written by Word 6 or Word 95
    read_only,     // the user may not write the document
    owner_not_kept,       // the new file could not be given the document's owner and group
    attributes_not_kept,  // nor its extended attributes (ACLs, security labels)
    mode_not_kept,        // nor its permission bits
    doc_structure_kept,   // a .doc holds a structure whose positions the native editor does not shift
    rtf_format,    // the file is RTF, whatever its name
    html_format,   // a web page (HTML), as other systems export documents
    mht_format,    // a web archive (MHT, a "single file web page")
    xml_format,    // XML of another kind (Word's 2003 XML, a flat package)
    // Editing restricted by the document itself, enforced (not only recorded):
    locked_read_only,  // no changes at all
    locked_comments,   // comments only
    locked_forms,      // filling in forms only
    locked_tracked,    // changes only as tracked revisions, which the .doc paths do not record
};

std::string_view reason_text(Reason reason);

}  // namespace kestrane::docx
