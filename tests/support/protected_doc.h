#pragma once
// A Word 97-2003 file with its document properties (the Dop) set to restrict editing, made
// from a real .doc: the table stream rewritten, every other stream copied.
#include <cstdint>
#include <string>

namespace kestrane::test {

struct DopProtection {
    std::uint16_t flags = 0;      // or-ed into DopBase's 16 bits at byte 6 (fLockAtn 0x0010,
                                  // fProtEnabled 0x0200, fLockRev 0x4000)
    std::uint8_t read_only = 0;   // Dop2003 byte 594 (bit 0: fTreatLockAtnAsReadOnly)
    int protection = -1;          // Dop2003 byte 598 as a whole (bit 3: fEnforceDocProt,
                                  // bits 4-6: iDocProtCur); -1 leaves it
};

// The file with the Dop changed; the Dop is grown to the Dop2003's size when it is shorter
// and a Dop2003 field is set. Fails the test when the file does not read.
std::string protected_doc(const std::string& file, const DopProtection& protection);

}  // namespace kestrane::test
