#include "docx/first_section_rule.h"

namespace kestrane::docx {

bool is_block_container(QName q) {
    return q.ns == Ns::w && (q.local == "sdt" || q.local == "sdtContent" || q.local == "customXml" ||
                             q.local == "ins" || q.local == "moveTo");
}

void SectionReferences::take(QName child, std::string_view type, std::string_view id) {
    if (child.ns != Ns::w || (child.local != "headerReference" && child.local != "footerReference")) return;
    if (!type.empty() && type != "default") return;
    std::string& slot = child.local == "headerReference" ? header : footer;
    if (slot.empty()) slot = std::string(id);
}

}  // namespace kestrane::docx
