// Windows: no office suite converts the fixtures, so the tests that need one are skipped.
#include <gtest/gtest.h>

#include "support/doc_conversion.h"

namespace kestrane::test {

bool have_soffice() { return false; }

void convert_to_doc(const std::vector<std::filesystem::path>&, const std::filesystem::path&) {
    ADD_FAILURE() << "no office suite to convert documents with";
}

void convert_with_office(const std::vector<std::filesystem::path>&, const std::filesystem::path&, const std::string&,
                         const std::string&) {
    ADD_FAILURE() << "no office suite to convert documents with";
}

}  // namespace kestrane::test
