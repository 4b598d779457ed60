// What an interrupted replacement left beside the documents is cleared by the next one
// that works in that directory; nothing else is touched.
#include <gtest/gtest.h>

#include <set>

#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST(Leftovers, OnlyOurOwnFromAnEarlierRunAreRemoved) {
    test::TempDir tmp;
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(2);
    auto leftover = [&](const std::string& relative, bool old = true) {
        const fs::path path = tmp.write(relative, "partial");
        if (old) fs::last_write_time(path, long_ago);
    };
    test::write_docx(tmp.path() / "d.docx", {test::para("key"), "", "", {}});
    test::write_docx(tmp.path() / "nomatch" / "e.docx", {test::para("other"), "", "", {}});
    leftover(".kestrane-0123456789ab.tmp");
    leftover(".kestrane-0123456789ab.old");
    leftover("nomatch/.kestrane-fedcba987654.old");
    // Not ours, or not from an earlier run, or not beside a document.
    const std::set<std::string> kept = {
        ".kestrane-aaaaaaaaaaaa.tmp",        // changed just now: another run may be making it
        ".kestrane-0123456789AB.tmp",        // not exactly our form
        ".kestrane-0123456789a.tmp",
        ".kestrane-0123456789ab.tmp.docx",
        ".kestrane-0123456789ab.bak",
        "kestrane-0123456789ab.tmp",
        "d.docx.AbC123",                     // could be the user's own copy
        "d.docx.AbC123-old",
    };
    for (const auto& name : kept) leftover(name, name != ".kestrane-aaaaaaaaaaaa.tmp");
    fs::create_directories(tmp.path() / ".kestrane-bbbbbbbbbbbb.tmp");  // a directory
    fs::last_write_time(tmp.path() / ".kestrane-bbbbbbbbbbbb.tmp", long_ago);
    leftover("nodocs/.kestrane-cccccccccccc.tmp");
    tmp.write("nodocs/notes.txt", "x");

    auto result = test::run_replace(tmp.path(), "key", "K");
    EXPECT_EQ(test::story_texts(tmp.path() / "d.docx", "word/document.xml"), std::vector<std::string>{"K"});

    std::set<std::string> expected = kept;
    expected.insert({"d.docx", "nomatch", "nodocs", ".kestrane-bbbbbbbbbbbb.tmp"});
    EXPECT_EQ(names_in(tmp.path()), expected);
    EXPECT_EQ(names_in(tmp.path() / "nomatch"), std::set<std::string>{"e.docx"});
    EXPECT_EQ(names_in(tmp.path() / "nodocs"), (std::set<std::string>{".kestrane-cccccccccccc.tmp", "notes.txt"}));
}

}  // namespace
}  // namespace kestrane
