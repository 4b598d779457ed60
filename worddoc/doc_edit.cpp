#include "worddoc/doc_edit.h"

namespace kestrane::worddoc {

docx::Expected<std::string> edit_document(std::string_view, const std::vector<TextEdit>&) {
    return docx::Reason::doc_structure_kept;
}

}  // namespace kestrane::worddoc
