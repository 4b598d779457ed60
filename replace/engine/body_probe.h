#pragma once
// Whether a main document part's body has any match, found by streaming over its bytes
// through the same text rules as the tree, without building the tree.
#include <string>
#include <string_view>

#include "docx/body_scan.h"
#include "docx/expected.h"
#include "docx/xml_scanner.h"
#include "replace/engine/folded_search.h"

namespace kestrane::engine {

class BodyProbe {
public:
    // bytes must be docx::scannable. Malformed XML is damaged; a root that is not a
    // w:document is not_docx.
    docx::Expected<bool> has_match(const std::string& bytes, FoldedSearch& search);

private:
    docx::XmlScanner scanner_;
    docx::BodyScan scan_;
    std::string text_;
    std::vector<ByteRange> matches_;
};

}  // namespace kestrane::engine
