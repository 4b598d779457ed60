/*
 * Pins down the text rules of path_forms: which names count as Word documents, how walk paths are
 * joined, and how a walk path becomes the absolute path shown. The POSIX and Windows forms run
 * through the same templates on narrow and wide strings, and display_text is handed the current
 * directory.
 */
#include <gtest/gtest.h>

#include "discovery/path_forms.h"

namespace kestrane {
namespace {

TEST(DocumentName, ExtensionRule) {
    struct Case { const char* name; bool document; };
    // Only lower-case .doc or .docx as the last extension counts, and a non-dot character must
    // come before it: .a.docx and ~$a.docx pass, while .docx, ...docx and ..doc, all dots before
    // the extension, fail.
    const Case cases[] = {
        {"a.docx", true}, {"a.doc", true}, {".a.docx", true}, {"..a.doc", true},
        {"~$a.docx", true}, {".hidden.doc", true}, {"a.b.docx", true},
        {".docx", false}, {".doc", false}, {"...docx", false}, {"..doc", false},
        {"a.DOCX", false}, {"a.Doc", false}, {"a.docx.bak", false}, {"a.docm", false},
        {"a.docxx", false}, {"a.do", false}, {"docx", false}, {"a.", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_document_name(std::string(c.name)), c.document) << c.name;
        // Widened byte by byte, which keeps the name exact because every case is ASCII.
        std::string n = c.name;
        EXPECT_EQ(is_document_name(std::wstring(n.begin(), n.end())), c.document) << c.name;
    }
}

TEST(WalkText, PosixForm) {
    // A / is added only where the directory does not already end in one.
    EXPECT_EQ(subdirectory_walk_text<PosixForm>("/data", "a"), "/data/a");
    EXPECT_EQ(subdirectory_walk_text<PosixForm>("/data/", "a"), "/data/a");
    EXPECT_EQ(subdirectory_walk_text<PosixForm>("/", "a"), "/a");
    // The file's "/" goes in even after a separator.
    EXPECT_EQ(file_walk_path<PosixForm>("/data/", "x.doc"), "/data//x.doc");
    EXPECT_EQ(file_walk_path<PosixForm>("/data/a", "x.doc"), "/data/a/x.doc");
}

TEST(WalkText, WindowsForm) {
    EXPECT_EQ(subdirectory_walk_text<WindowsForm>(L"C:/Docs", L"a"), L"C:/Docs\\a");
    EXPECT_EQ(subdirectory_walk_text<WindowsForm>(L"C:/", L"a"), L"C:/a");
    EXPECT_EQ(subdirectory_walk_text<WindowsForm>(L"C:\\", L"a"), L"C:\\a");
    // Files still join with /, so one walk path can mix both separators.
    EXPECT_EQ(file_walk_path<WindowsForm>(L"C:/Docs\\a\\b", L"x.docx"), L"C:/Docs\\a\\b/x.docx");
}

TEST(DisplayText, PosixForm) {
    struct Case { const char* walk; const char* shown; };
    // Repeated separators collapse, . and .. resolve by name, relative paths start from /home/u,
    // .. above the root stays at the root, and case is kept.
    const Case cases[] = {
        {"/data//x.doc", "/data/x.doc"},
        {"/data/a/./b/../x.doc", "/data/a/x.doc"},
        {"rel/x.doc", "/home/u/rel/x.doc"},
        {"./rel//x.doc", "/home/u/rel/x.doc"},
        {"../x.doc", "/home/x.doc"},
        {"/../../x.doc", "/x.doc"},
        {"///x.doc", "/x.doc"},
        {"/Data/X.DOC", "/Data/X.DOC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(display_text<PosixForm>(c.walk, "/home/u"), c.shown) << c.walk;
}

TEST(DisplayText, WindowsForm) {
    struct Case { const wchar_t* walk; const wchar_t* shown; };
    const Case cases[] = {
        {L"C:/Docs\\a/x.docx", L"C:\\Docs\\a\\x.docx"},
        {L"C:/\\a/x.docx", L"C:\\a\\x.docx"},
        {L"C://Docs//x.doc", L"C:\\Docs\\x.doc"},
        {L"D:/a/../b/./x.doc", L"D:\\b\\x.doc"},
        {L"rel\\x.doc", L"C:\\Users\\u\\rel\\x.doc"},
        {L"\\top/x.doc", L"C:\\top\\x.doc"},
        {L"//server/share/dir\\x.doc", L"\\\\server\\share\\dir\\x.doc"},
        {L"\\\\server\\share//x.doc", L"\\\\server\\share\\x.doc"},
        {L"c:/Mixed/Case.DOC", L"c:\\Mixed\\Case.DOC"},
        {L"\\\\?\\C:\\deep/x.docx", L"\\\\?\\C:\\deep\\x.docx"},
        {L"\\\\?\\UNC\\server\\share/x.doc", L"\\\\?\\UNC\\server\\share\\x.doc"},
        {L"c:rel/x.doc", L"C:\\Users\\u\\rel\\x.doc"},
        {L"D:rel/x.doc", L"D:\\rel\\x.doc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(display_text<WindowsForm>(c.walk, L"C:\\Users\\u"), c.shown);
}

}  // namespace
}  // namespace kestrane
