#include "worddoc/doc_protection.h"

#include "worddoc/byte_range.h"

namespace kestrane::worddoc {

namespace {

using docx::EditRestriction;

// DopBase: the 16 bits at byte 6.
constexpr std::size_t kProtectionFlags = 6;
constexpr std::uint16_t kLockAtn = 0x0010;      // only comments may be made
constexpr std::uint16_t kProtEnabled = 0x0200;  // only form fields may be filled in
constexpr std::uint16_t kLockRev = 0x4000;      // every change is tracked
// Dop2003, after the 594 bytes of Dop2002.
constexpr std::size_t kDop2003Flags = 594;       // bit 0: fTreatLockAtnAsReadOnly
constexpr std::size_t kDop2003Protection = 598;  // bit 3: fEnforceDocProt; bits 4-6: iDocProtCur

// iDocProtCur: the kind of protection last chosen, numbered as Word's protection types
// (0 tracked changes, 1 comments, 2 forms, 3 read-only; Word's files keep 3, the choice
// its dialog starts with, when nothing is enforced).
EditRestriction protection_type(unsigned value) {
    switch (value) {
        case 0: return EditRestriction::tracked_changes;
        case 1: return EditRestriction::comments;
        case 2: return EditRestriction::forms;
        case 3: return EditRestriction::read_only;
        default: return EditRestriction::none;
    }
}

}  // namespace

EditRestriction doc_protection(std::string_view dop) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(dop[at]); };
    // Newer files name the protection they enforce.
    if (dop.size() > kDop2003Protection && (byte(kDop2003Protection) & 0x08)) {
        const EditRestriction named = protection_type((byte(kDop2003Protection) >> 4) & 0x07);
        if (named != EditRestriction::none) return named;
    }
    // Every file since Word 97 also says it the older way, which Word still enforces.
    if (dop.size() < kProtectionFlags + 2) return EditRestriction::none;
    const std::uint16_t flags = get16(dop, kProtectionFlags);
    if (flags & kProtEnabled) return EditRestriction::forms;
    if (flags & kLockAtn) {
        const bool read_only = dop.size() > kDop2003Flags && (byte(kDop2003Flags) & 0x01);
        return read_only ? EditRestriction::read_only : EditRestriction::comments;
    }
    if (flags & kLockRev) return EditRestriction::tracked_changes;
    return EditRestriction::none;
}

EditRestriction doc_protection(std::string_view table, const Fib& fib) {
    if (fib.dop.fc >= table.size()) return EditRestriction::none;
    return doc_protection(table.substr(fib.dop.fc, fib.dop.lcb));
}

std::optional<docx::Reason> refused_change(EditRestriction restriction) {
    if (restriction == EditRestriction::none) return std::nullopt;
    return docx::restriction_reason(restriction);
}

}  // namespace kestrane::worddoc
