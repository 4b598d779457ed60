// The walk on Windows: below 260 characters and beyond, links to directories not followed.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/native_text.h"
#include "discovery/walk.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Creates a directory by its extended-length form, which has no length limit.
void make_directory(const std::wstring& path) {
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        << GetLastError();
}

void make_file(const std::wstring& path) {
    HANDLE h = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(h);
}

std::vector<std::wstring> texts(const DocumentList& list) {
    std::vector<std::wstring> out;
    for (const auto& p : list) out.push_back(p.native());
    return out;
}

TEST(WindowsWalk, FindsDocumentsBeyondTheOldPathLimit) {
    test::TempDir tmp;
    const std::wstring root = tmp.path().native();
    std::wstring deep = root;
    std::wstring walk = root;
    // Eight levels of 40 characters: well past 260.
    for (int level = 0; level < 8; ++level) {
        std::wstring name = L"层" + std::wstring(39, static_cast<wchar_t>(L'a' + level));
        deep += L"\\" + name;
        walk += L"\\" + name;
        make_directory(deep);
    }
    ASSERT_GT(deep.size(), 300u);
    make_file(deep + L"\\深.docx");
    make_file(deep + L"\\notes.txt");
    make_file(root + L"\\top.doc");

    DocumentList list = walk_documents(tmp.path());
    EXPECT_EQ(texts(list), (std::vector<std::wstring>{root + L"/top.doc", walk + L"/深.docx"}));
}

TEST(WindowsWalk, ForwardSlashesInTheStartTextAreKept) {
    test::TempDir tmp;
    make_directory(tmp.path().native() + L"\\sub");
    make_file(tmp.path().native() + L"\\sub\\a.docx");
    std::wstring start = tmp.path().native();
    for (auto& c : start)
        if (c == L'\\') c = L'/';
    DocumentList list = walk_documents(fs::path(start + L"/"));
    EXPECT_EQ(texts(list), std::vector<std::wstring>{start + L"/sub/a.docx"});
}

TEST(WindowsWalk, AJunctionToADirectoryIsNotWalkedNorListed) {
    test::TempDir tmp;
    const std::wstring root = tmp.path().native();
    make_directory(root + L"\\real");
    make_file(root + L"\\real\\a.docx");
    std::error_code ec;
    fs::create_directory_symlink(root + L"\\real", root + L"\\link", ec);
    if (ec) GTEST_SKIP() << "this system makes no directory links: " << ec.message();
    DocumentList list = walk_documents(tmp.path());
    EXPECT_EQ(texts(list), std::vector<std::wstring>{root + L"\\real/a.docx"});
}

TEST(WindowsWalk, AMissingStartGivesNothing) {
    EXPECT_TRUE(walk_documents(fs::path(L"Q:\\no\\such\\folder")).empty());
    EXPECT_TRUE(walk_documents(fs::path(L"")).empty());
}

}  // namespace
}  // namespace kestrane
