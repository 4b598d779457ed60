#include "support/protected_doc.h"

#include <gtest/gtest.h>

#include "docx/package/little_endian.h"
#include "worddoc/compound_file.h"
#include "worddoc/compound_writer.h"
#include "worddoc/fib.h"

namespace kestrane::test {

namespace {

constexpr std::size_t kDopPair = 154 + 31 * 8;  // the FIB's fcDop, then lcbDop
constexpr std::size_t kDop2003Size = 616;

}  // namespace

std::string protected_doc(const std::string& file, const DopProtection& protection) {
    auto compound = worddoc::CompoundFile::open_bytes(file);
    EXPECT_TRUE(compound);
    if (!compound) return file;
    std::string word_document, table;
    EXPECT_TRUE(compound->read("WordDocument", word_document));
    auto fib = worddoc::read_fib(word_document);
    EXPECT_TRUE(fib);
    if (!fib) return file;
    const char* table_name = fib->table_one ? "1Table" : "0Table";
    EXPECT_TRUE(compound->read(table_name, table));
    std::string dop = table.substr(fib->dop.fc, fib->dop.lcb);
    const bool newer = protection.read_only != 0 || protection.protection >= 0;
    if (newer && dop.size() < kDop2003Size) dop.resize(kDop2003Size, '\0');
    docx::put16(dop, 6, docx::get16(dop, 6) | protection.flags);
    if (protection.read_only) dop[594] = static_cast<char>(dop[594] | protection.read_only);
    if (protection.protection >= 0) dop[598] = static_cast<char>(protection.protection);
    // The Dop moves to the table's end, where it may grow.
    docx::put32(word_document, kDopPair, static_cast<std::uint32_t>(table.size()));
    docx::put32(word_document, kDopPair + 4, static_cast<std::uint32_t>(dop.size()));
    table += dop;
    auto rewritten = worddoc::rewrite_compound(file, {{"WordDocument", word_document}, {table_name, table}});
    EXPECT_TRUE(rewritten);
    return rewritten ? *rewritten : file;
}

}  // namespace kestrane::test
