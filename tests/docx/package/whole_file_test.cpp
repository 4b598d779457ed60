#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "docx/package/package.h"
#include "docx/package/whole_file.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

using test::TempDir;

TEST(WholeFile, ReadsExactlyTheBytesIntoAReusedBuffer) {
    TempDir tmp;
    const std::string bytes("PK\x03\x04\0binary\0\r\n", 15);
    auto path = tmp.write("a.docx", bytes);
    std::string out(100000, 'z');  // a larger earlier content must not linger
    EXPECT_EQ(read_whole_file(path, out, 1 << 20), WholeFile::read);
    EXPECT_EQ(out, bytes);
    auto empty = tmp.write("empty.docx");
    EXPECT_EQ(read_whole_file(empty, out, 1 << 20), WholeFile::read);
    EXPECT_TRUE(out.empty());

    out = "kept";
    EXPECT_EQ(read_whole_file(path, out, 14), WholeFile::too_large);
    EXPECT_EQ(out, "kept");
}

TEST(WholeFile, WhatIsNoRegularFileCannotBeOpened) {
    TempDir tmp;
    std::string out;
    EXPECT_EQ(read_whole_file(tmp.path() / "missing.docx", out, 1 << 20), WholeFile::cannot_open);
    std::filesystem::create_directory(tmp.path() / "folder.docx");
    EXPECT_EQ(read_whole_file(tmp.path() / "folder.docx", out, 1 << 20), WholeFile::cannot_open);
    auto folder = Package::open(tmp.path() / "folder.docx", out);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.reason(), Reason::cannot_open);
#ifndef _WIN32
    // A named pipe is refused at once instead of waiting for a writer.
    auto pipe = tmp.path() / "pipe.docx";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(read_whole_file(pipe, out, 1 << 20), WholeFile::cannot_open);
#endif
}

}  // namespace
}  // namespace kestrane::docx
