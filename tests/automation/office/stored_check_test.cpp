#include <gtest/gtest.h>

#include "automation/office/stored_check.h"

namespace kestrane::office {
namespace {

using Paragraphs = std::vector<std::string>;

// Two sections: separators 0-5, section 1 at 6-11, section 2 at 12-17, the guard at 18.
worddoc::DocStories two_sections() {
    worddoc::DocStories s;
    s.body = {"body"};
    s.headers.assign(19, Paragraphs{});
    s.headers[7] = {"odd header", ""};
    s.headers[9] = {"odd footer", ""};
    s.headers[18] = {""};
    s.title_pages = {false, false};
    return s;
}

TEST(StoredCheck, HeadersAsThePagesShowThem) {
    struct Case {
        const char* what;
        void (*change)(worddoc::DocStories&);
        bool same;
    };
    const Case cases[] = {
        {"as read", [](worddoc::DocStories&) {}, true},
        {"a first-page header without a title page", [](worddoc::DocStories& s) { s.headers[10] = {"x"}; }, true},
        {"a first-page header with one", [](worddoc::DocStories& s) { s.title_pages = {true, false}; s.headers[10] = {"x"}; }, false},
        {"an even-page footer on one-sided pages", [](worddoc::DocStories& s) { s.headers[8] = {"x"}; }, true},
        {"an even-page footer on facing pages", [](worddoc::DocStories& s) { s.facing_pages = true; s.headers[8] = {"x"}; }, false},
        {"the second section's own copy of the same", [](worddoc::DocStories& s) { s.headers[13] = {"odd header", ""}; }, true},
        {"the second section's own other header", [](worddoc::DocStories& s) { s.headers[13] = {"other", ""}; }, false},
        {"the first section's shown header", [](worddoc::DocStories& s) { s.headers[7] = {"other", ""}; }, false},
        {"a note separator", [](worddoc::DocStories& s) { s.headers[0] = {"-"}; }, false},
        {"the title-page switch", [](worddoc::DocStories& s) { s.title_pages = {false, true}; }, false},
        {"one section more", [](worddoc::DocStories& s) { s.headers.insert(s.headers.end() - 1, 6, Paragraphs{}); s.title_pages.push_back(false); }, false},
        {"no header story", [](worddoc::DocStories& s) { s.headers.clear(); }, false},
        {"the body", [](worddoc::DocStories& s) { s.body = {"other"}; }, false},
        {"a note", [](worddoc::DocStories& s) { s.others = {"note"}; }, false},
    };
    for (const Case& c : cases) {
        worddoc::DocStories stored = two_sections();
        c.change(stored);
        EXPECT_EQ(same_stories(two_sections(), stored), c.same) << c.what;
    }
}

// A document whose header story holds nothing but its guard mark reads as having none;
// stored with one whose parts are all empty, it shows the same.
TEST(StoredCheck, NoHeaderStoryIsOneThatHoldsNoText) {
    worddoc::DocStories none = two_sections();
    none.headers.clear();
    worddoc::DocStories empty = two_sections();
    empty.headers[7] = empty.headers[9] = {""};
    EXPECT_TRUE(same_stories(none, empty));
    EXPECT_TRUE(same_stories(empty, none));
    EXPECT_FALSE(same_stories(none, two_sections()));
    EXPECT_FALSE(same_stories(two_sections(), none));
}

TEST(StoredCheck, ReplacementsGoToTheirTargetsOnly) {
    worddoc::DocStories s = two_sections();
    s.headers[13] = {"odd header, section 2", ""};
    EXPECT_TRUE(changes(s, {OfficeStory::header, "ODD", "even"}));
    EXPECT_FALSE(changes(s, {OfficeStory::body, "odd", "even"}));
    apply(s, {OfficeStory::header, "ODD", "even"});
    apply(s, {OfficeStory::footer, "footer", "foot"});
    EXPECT_EQ(s.headers[7], (Paragraphs{"even header", ""}));
    EXPECT_EQ(s.headers[9], (Paragraphs{"odd foot", ""}));
    EXPECT_EQ(s.headers[13], (Paragraphs{"odd header, section 2", ""}));
    EXPECT_EQ(s.body, Paragraphs{"body"});
}

}  // namespace
}  // namespace kestrane::office
