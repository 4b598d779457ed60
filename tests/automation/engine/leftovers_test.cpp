// What an interrupted replacement left beside the documents is cleared by the next one
// that works in that directory; nothing else is touched.
#include <gtest/gtest.h>

#include <set>

#include "automation/engine/engine_application.h"
#include "automation/engine/leftover_sweeps.h"
#include "replace/replace_action.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/replace_window.h"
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

// The instances of one action read each directory once between them; an instance made
// after a directory's sweep began (a later action's) sweeps it again.
TEST(Leftovers, EachDirectorySweptOnceForTheInstancesMadeBeforeIt) {
    using Clock = engine::LeftoverSweeps::Clock;
    engine::LeftoverSweeps sweeps;
    const Clock::time_point first_action = Clock::now();
    struct Case {
        const char* directory;
        bool later_action;  // the instance made after the sweeps so far began
        bool sweeps;
    };
    const Case cases[] = {
        {"/a", false, true},   // the first instance there
        {"/a", false, false},  // the other instances of the same action
        {"/a", false, false},
        {"/b", false, true},   // another directory
        {"/a", true, true},    // a later action
        {"/a", false, false},  // made before that sweep began
    };
    for (const Case& c : cases) {
        const Clock::time_point made = c.later_action ? Clock::now() : first_action;
        EXPECT_EQ(sweeps.claim(std::filesystem::path(c.directory).native(), made), c.sweeps) << c.directory << (c.later_action ? " later" : "");
    }
}

TEST(Leftovers, ClearedAgainByTheNextActionOfTheSameEngine) {
    test::TempDir tmp;
    test::write_docx(tmp.path() / "d.docx", {test::para("key"), "", "", {}});
    test::write_docx(tmp.path() / "e.docx", {test::para("key"), "", "", {}});
    engine::EngineFactory word_processor(4, false);
    // The old copies of the documents replaced may still be waiting for the reaper: only
    // the leftover planted before each action is looked for.
    const fs::path leftover = tmp.path() / ".kestrane-0123456789ab.old";
    for (const char* replacement : {"K1", "K2"}) {
        tmp.write(leftover.filename().string(), "partial");
        fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(2));
        PlainWindow window = test::replace_window(tmp.path().string(), replacement == std::string("K1") ? "key" : "K1",
                                                  replacement, "替换正文");
        replace(window, word_processor);
        EXPECT_EQ(test::story_texts(tmp.path() / "e.docx", "word/document.xml"), std::vector<std::string>{replacement});
        EXPECT_FALSE(fs::exists(leftover)) << replacement;
    }
}

}  // namespace
}  // namespace kestrane
