#pragma once
// The rule that finds the first section's default header and footer, shared by the tree
// walk (section_parts.h) and the streaming scan (section_scan.h): the first section ends
// at the first w:sectPr of a paragraph's own properties in document order, looking
// through block containers and the first mc:Choice, else at the body's own w:sectPr.
#include <string>
#include <string_view>

#include "docx/xml/namespaces.h"

namespace kestrane::docx {

// Elements whose children are body content standing in their place: content controls,
// custom XML, tracked insertions and moves.
bool is_block_container(QName q);

// The default header and footer references of one w:sectPr, taken child by child.
struct SectionReferences {
    std::string header;  // relationship ids, empty for none
    std::string footer;

    // One child of the w:sectPr with its w:type and r:id: a header or footer reference of
    // the default type (an omitted type means the default); the first of each counts.
    void take(QName child, std::string_view type, std::string_view id);
};

}  // namespace kestrane::docx
