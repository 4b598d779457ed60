#pragma once
// What converting a .docx to .doc with the office suite changes in the paragraphs of
// the body, so that a test can expect the converted document's paragraphs exactly.
#include <string>
#include <vector>

namespace kestrane::test {

struct ConversionDifference {
    const char* file;                // the document's name without extension
    std::vector<std::string> docx;   // these paragraphs of the original...
    std::vector<std::string> doc;    // ...read like this after the conversion
};

// Replaces, in the paragraphs of the original named file, each difference of that file
// in turn, each after the one before it; false when one is not found.
bool apply_differences(const std::string& file, const std::vector<ConversionDifference>& differences,
                       std::vector<std::string>& paragraphs);

}  // namespace kestrane::test
