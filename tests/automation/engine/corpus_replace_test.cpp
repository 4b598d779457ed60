// Replacement over the word processor's own documents: afterwards each still reads, with
// exactly the texts expected, and nothing outside the replaced stories has changed.
#include <gtest/gtest.h>

#include <cctype>

#include "docx/main_document.h"
#include "docx/package/package.h"
#include "docx/section_parts.h"
#include "docx/xml/xml_part.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// A replacement in each letter case the found text may ask for: as given, all upper case
// (found text with no lower-case letter), first letter upper case (found text starting so).
struct Forms {
    std::string given, upper, capitalised;
};

const std::string& form_for(const std::string& found, const Forms& with) {
    bool upper = false, lower = false;
    int first = 0;  // the first letter's case: 1 upper, -1 lower
    for (char c : found) {
        if (std::isupper(static_cast<unsigned char>(c))) upper = true;
        if (std::islower(static_cast<unsigned char>(c))) lower = true;
        if (first == 0 && std::isalpha(static_cast<unsigned char>(c))) first = std::isupper(static_cast<unsigned char>(c)) ? 1 : -1;
    }
    if (upper && !lower) return with.upper;
    return first == 1 ? with.capitalised : with.given;
}

// ASCII-only finds: letter case ignored by lowering both sides, left to right, no overlap.
std::string reference_replace(const std::string& text, const std::string& find, const Forms& with) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string folded = lower(text), needle = lower(find);
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = folded.find(needle, at)) != std::string::npos; at = hit + needle.size())
        out += text.substr(at, hit - at) + form_for(text.substr(hit, needle.size()), with);
    return out + text.substr(at);
}

struct Snapshot {
    std::map<std::string, Texts> stories;         // part name -> paragraph texts
    std::map<std::string, std::string> entries;   // every other entry's bytes
};

Snapshot snapshot(const fs::path& doc) {
    Snapshot s;
    auto package = docx::Package::open(doc);
    EXPECT_TRUE(package) << doc;
    if (!package) return s;
    docx::XmlPart main;
    auto main_name = docx::load_main_document(*package, main);
    EXPECT_TRUE(main_name) << doc;
    if (!main_name) return s;
    auto sections = docx::first_section_parts(*package, *main_name, docx::body_of(main));
    EXPECT_TRUE(sections) << doc;
    for (const std::string& name : {*main_name, sections->header, sections->footer})
        if (!name.empty()) s.stories[name] = test::story_texts(doc, name);
    for (const auto& name : package->part_names()) {
        if (s.stories.count(name)) continue;
        EXPECT_TRUE(package->read(name, s.entries[name])) << doc << " " << name;
    }
    return s;
}

TEST(CorpusReplace, EveryDocumentReadsWithTheExpectedTextsAfterwards) {
    const fs::path corpus = KESTRANE_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    test::TempDir tmp;
    std::map<fs::path, Snapshot> before;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() != ".docx") continue;
        fs::copy_file(entry.path(), tmp.path() / entry.path().filename());
        before[tmp.path() / entry.path().filename()] = snapshot(tmp.path() / entry.path().filename());
    }
    ASSERT_FALSE(before.empty());

    // Two pairs; the second works on the text the first produced.
    auto result = test::run_replace(tmp.path(), "the.e", "ＴＨＥ. é ");
    EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"});
    EXPECT_EQ(result.pane.find("未替换"), std::string::npos) << result.pane;

    std::size_t changed_stories = 0;
    for (const auto& [doc, old] : before) {
        Snapshot now = snapshot(doc);
        for (const auto& [part, texts] : old.stories) {
            Texts expected;
            for (const auto& t : texts)
                expected.push_back(reference_replace(reference_replace(t, "the", {"ＴＨＥ", "ＴＨＥ", "ＴＨＥ"}), "e",
                                                     {" é ", " É ", " É "}));
            EXPECT_EQ(now.stories[part], expected) << doc << " " << part;
            if (expected != texts) ++changed_stories;
        }
        EXPECT_EQ(now.entries, old.entries) << doc;
    }
    EXPECT_GT(changed_stories, before.size() / 2);  // the test is not passing on nothing
}

}  // namespace
}  // namespace kestrane
