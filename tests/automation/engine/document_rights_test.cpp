// What a replaced document keeps of the file it was, and the documents that are left
// alone because their file could not be rewritten as the user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr const char* kHeading = "下列是已替换完成文档情况：\n\n";

void write_sample(const fs::path& doc) {
    test::write_docx(doc, {test::para("body key"), test::para("header key"), "", {}});
}

// The pane of a replacement of "key" run as the test user.
std::string replace_as_test_user(const fs::path& dir) {
    return test::run_as_test_user([&] { return test::run_replace(dir, "key", "K").pane; });
}

std::map<std::string, std::string> attributes(const fs::path& path) {
    std::map<std::string, std::string> out;
    std::string names(4096, '\0');
    ssize_t size = ::llistxattr(path.c_str(), names.data(), names.size());
    EXPECT_GE(size, 0) << path;
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size); at += std::strlen(names.data() + at) + 1) {
        std::string value(4096, '\0');
        ssize_t n = ::lgetxattr(path.c_str(), names.data() + at, value.data(), value.size());
        EXPECT_GE(n, 0) << names.data() + at;
        value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        out[names.data() + at] = value;
    }
    return out;
}

void set_attribute(const fs::path& path, const std::string& name, const std::string& value) {
    ASSERT_EQ(::lsetxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0) << name << ": " << std::strerror(errno);
}

// An access ACL granting user 4242 read and write: the xattr form the kernel takes.
std::string acl_granting_4242() {
    std::string acl;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);  // version
    struct Entry { std::uint16_t tag, perm; std::uint32_t id; };
    for (Entry e : {Entry{0x01, 6, 0xFFFFFFFF}, Entry{0x02, 6, 4242}, Entry{0x04, 4, 0xFFFFFFFF},
                    Entry{0x10, 6, 0xFFFFFFFF}, Entry{0x20, 0, 0xFFFFFFFF}}) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return acl;
}

TEST(DocumentRights, ADocumentTheUserMayNotWriteIsNotRewritten) {
    test::TempDir tmp;
    const fs::path dir = tmp.path() / "docs";
    fs::create_directories(dir);
    test::give_to_test_user(dir);
    struct Case { const char* name; fs::perms mode; };
    const Case cases[] = {
        {"read-only.docx", fs::perms(0444)},
        {"only-the-group-may-write.docx", fs::perms(0464)},  // the owner's bits are the user's
    };
    std::map<std::string, std::string> before;
    for (const auto& c : cases) {
        write_sample(dir / c.name);
        test::give_to_test_user(dir / c.name);
        fs::permissions(dir / c.name, c.mode);
        before[c.name] = test::read_file(dir / c.name);
    }
    write_sample(dir / "writable.docx");
    test::give_to_test_user(dir / "writable.docx");

    const std::string pane = replace_as_test_user(dir);
    for (const auto& c : cases) {
        EXPECT_NE(pane.find((dir / c.name).string() + "（未替换：文档为只读）\n"), std::string::npos) << pane;
        EXPECT_EQ(test::read_file(dir / c.name), before[c.name]) << c.name;
    }
    EXPECT_NE(pane.find((dir / "writable.docx").string() + "\n"), std::string::npos) << pane;
    EXPECT_EQ(test::story_texts(dir / "writable.docx", "word/document.xml"), Texts{"body K"});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST(DocumentRights, TheReplacedFileKeepsOwnerGroupModeAndExtendedAttributes) {
    test::TempDir tmp;
    const fs::path doc = tmp.path() / "d.docx";
    write_sample(doc);
    const bool root = geteuid() == 0;
    // As root the document can be another user's; otherwise it is the user's own.
    if (root) {
        ASSERT_EQ(::chown(doc.c_str(), 12345, 23456), 0);
    }
    set_attribute(doc, "user.kestrane.origin", "scanned copy");
    set_attribute(doc, "system.posix_acl_access", acl_granting_4242());
    if (root) {
        set_attribute(doc, "security.kestrane", "label");
    }
    fs::permissions(doc, fs::perms(0660));
    struct stat was;
    ASSERT_EQ(::stat(doc.c_str(), &was), 0);
    const auto kept = attributes(doc);

    const auto result = test::run_replace(tmp.path(), "key", "K");
    EXPECT_EQ(result.pane, kHeading + doc.string() + "\n");
    EXPECT_EQ(test::story_texts(doc, "word/document.xml"), Texts{"body K"});
    struct stat now;
    ASSERT_EQ(::stat(doc.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, was.st_ino);  // a new file took the old one's place
    EXPECT_EQ(now.st_uid, was.st_uid);
    EXPECT_EQ(now.st_gid, was.st_gid);
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_EQ(attributes(doc), kept);
}

// An ACL that the directory gives every new file is not one the document had.
TEST(DocumentRights, AttributesTheOriginalLacksAreNotAdded) {
    test::TempDir tmp;
    const fs::path dir = tmp.path() / "inheriting";
    fs::create_directories(dir);
    write_sample(dir / "d.docx");
    fs::permissions(dir / "d.docx", fs::perms(0640));
    std::string default_acl = acl_granting_4242();
    set_attribute(dir, "system.posix_acl_default", default_acl);
    const auto kept = attributes(dir / "d.docx");
    ASSERT_EQ(kept.count("system.posix_acl_access"), 0u);

    test::run_replace(dir, "key", "K");
    EXPECT_EQ(test::story_texts(dir / "d.docx", "word/document.xml"), Texts{"body K"});
    EXPECT_EQ(attributes(dir / "d.docx"), kept);
    EXPECT_EQ(fs::status(dir / "d.docx").permissions(), fs::perms(0640));
}

// A user who may write another user's document cannot give a new file that owner, nor set
// a security label the system keeps to itself: such a document is left as it was.
TEST(DocumentRights, WhatCannotBeKeptLeavesTheDocumentAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "needs documents of another user, which only the superuser can make";
    test::TempDir tmp;
    const fs::path dir = tmp.path() / "shared";
    fs::create_directories(dir);
    test::give_to_test_user(dir);
    struct Case { const char* name; const char* reason; };
    const Case cases[] = {
        {"others.docx", "无法保留文档的所有者"},
        {"labelled.docx", "无法保留文档的扩展属性"},
    };
    std::map<std::string, std::string> before;
    for (const auto& c : cases) {
        const fs::path doc = dir / c.name;
        write_sample(doc);
        if (std::string(c.name) == "others.docx") {
            ASSERT_EQ(::chown(doc.c_str(), 12345, 23456), 0);
            fs::permissions(doc, fs::perms(0666));
        } else {
            test::give_to_test_user(doc);
            set_attribute(doc, "security.kestrane", "label");
        }
        before[c.name] = test::read_file(doc);
    }
    const std::string pane = replace_as_test_user(dir);
    for (const auto& c : cases) {
        EXPECT_NE(pane.find((dir / c.name).string() + "（未替换：" + c.reason + "）\n"), std::string::npos) << pane;
        EXPECT_EQ(test::read_file(dir / c.name), before[c.name]) << c.name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace kestrane
