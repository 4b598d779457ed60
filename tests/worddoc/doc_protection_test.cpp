#include <gtest/gtest.h>

#include <string>

#include "worddoc/doc_protection.h"

namespace kestrane::worddoc {
namespace {

using docx::EditRestriction;

// Short document properties hold only the flags they reach; the newer fields name the
// protection before the older ones.
TEST(DocProtection, OnlyTheFlagsTheDocumentPropertiesHold) {
    std::string dop(616, '\0');
    EXPECT_EQ(doc_protection(dop), EditRestriction::none);
    EXPECT_EQ(doc_protection(""), EditRestriction::none);
    EXPECT_EQ(doc_protection(std::string(7, '\xFF')), EditRestriction::none);
    dop[7] = 0x02;  // fProtEnabled
    EXPECT_EQ(doc_protection(dop.substr(0, 8)), EditRestriction::forms);
    dop[598] = 0x08 | 3 << 4;  // read-only, enforced
    EXPECT_EQ(doc_protection(dop), EditRestriction::read_only);
    EXPECT_EQ(doc_protection(dop.substr(0, 598)), EditRestriction::forms);
    EXPECT_EQ(refused_change(EditRestriction::none), std::nullopt);
    EXPECT_EQ(refused_change(EditRestriction::tracked_changes), docx::Reason::locked_tracked);
}

}  // namespace
}  // namespace kestrane::worddoc
