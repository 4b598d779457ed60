#pragma once
// One scan feeding two handlers, each hearing only of the elements it asked to see.
#include <string_view>
#include <vector>

#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {

class ScanTee : public ScanHandler {
public:
    ScanTee(ScanHandler& first, ScanHandler& second) : first_(first), second_(second) {}

    Interest start(std::string_view name, const std::vector<RawAttribute>& attributes) override;
    void end() override;
    void text(std::string_view piece) override;

private:
    enum : unsigned char { kFirst = 1, kSecond = 2, kBoth = 3 };
    ScanHandler& first_;
    ScanHandler& second_;
    std::vector<unsigned char> open_;  // who follows each open element's children
    unsigned char text_to_ = 0;
};

}  // namespace kestrane::docx
