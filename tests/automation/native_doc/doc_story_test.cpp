// A story's paragraphs after replacement, taken from the original's where no replacement
// touched them: the same as the text model reads from every character, also where fields
// reach across paragraphs (a page number's code in one, its result in the next), in
// table rows and in a last paragraph with no mark.
#include <gtest/gtest.h>

#include "automation/find_codes/replacement_text.h"
#include "automation/find_codes/story_search.h"
#include "automation/native_doc/doc_story.h"

namespace kestrane::native_doc {
namespace {

using worddoc::CharacterKind;
using worddoc::StoryCharacter;

// The characters of text: \r ends a paragraph, \a a cell, \v (here) a row; the rest text.
std::vector<StoryCharacter> characters(const std::u16string& text) {
    std::vector<StoryCharacter> out;
    for (std::uint32_t cp = 0; cp < text.size(); ++cp) {
        const char16_t unit = text[cp];
        CharacterKind kind = CharacterKind::text;
        if (unit == u'\r' || unit == u'\a') kind = CharacterKind::paragraph_end;
        if (unit == u'\v') kind = CharacterKind::row_end;
        out.push_back({cp, unit == u'\v' ? u'\a' : unit, kind});
    }
    return out;
}

TEST(DocStory, UntouchedParagraphsReadAsTheModelReadsThem) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    const Case cases[] = {
        {"plain paragraphs, one touched", u"one\rtwo kestrel\rthree\r", {{"kestrel", "falcon"}}},
        {"a page number's field from one paragraph into the next",
         u"kestrel \x13 PAGE \r\x14" u"7\x15 kestrel\rafter kestrel\rlast", {{"kestrel", "falcon"}}},
        {"untouched paragraphs that open a field before a touched one",
         u"\x13 PAGE \rmid\r\x14" u"7\x15 kestrel\rend\r", {{"kestrel", "falcon"}}},
        {"touched inside a field's result across paragraphs",
         u"a\x13 REF x \x14kestrel\rkestrel\x15 b\rc\r", {{"kestrel", "k"}}},
        {"table rows, nothing after the last mark", u"kestrel\acell\a\vrow\ra\rkestrel", {{"kestrel", "falconry"}}},
        {"the last paragraph untouched and empty", u"kestrel\rb\r", {{"kestrel", ""}}},
        {"a surrogate pair and later pairs on what earlier ones made",
         u"\xD83D\xDE00 kestrel\rx\rkestrel\r", {{"kestrel", "hawk"}, {"hawk", "owl"}}},
    };
    for (const Case& c : cases) {
        const auto all = characters(c.text);
        DocStory story(all, 0, static_cast<std::uint32_t>(all.size()));
        const std::vector<std::string> original = story.paragraphs();
        for (const auto& [find, replacement] : c.pairs) {
            automation::StorySearch search(find, false);
            automation::ReplacementText with(replacement);
            story.replace_all(search, with);
        }
        ASSERT_TRUE(story.changed()) << c.what;
        EXPECT_EQ(story.paragraphs(&original), story.paragraphs()) << c.what;
        EXPECT_NE(story.paragraphs(), original) << c.what;
    }
}

}  // namespace
}  // namespace kestrane::native_doc
