#pragma once
// A part of a package with the new content it is to be stored with.
#include <string>

namespace kestrane::docx {

struct ChangedPart {
    std::string name;   // part name, as the package's relationships give it
    std::string bytes;  // the part's new content
};

}  // namespace kestrane::docx
