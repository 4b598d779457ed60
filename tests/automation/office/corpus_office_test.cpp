// The sample documents beside the project, converted to .doc: every mode changes its
// targets and nothing else, or leaves a document the office would alter as it was.
#include <gtest/gtest.h>

#include <map>

#include "automation/office/office_factory.h"
#include "worddoc/doc_reader.h"
#include "replace/replace_action.h"
#include "support/doc_conversion.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Paragraphs = std::vector<std::string>;

const fs::path kCorpus = KESTRANE_CORPUS_DIR;

// How often "the" stands in the paragraphs, in any case (ASCII is all the samples hold).
int count_the(const Paragraphs& paragraphs) {
    int n = 0;
    for (std::string text : paragraphs) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (std::size_t at = text.find("the"); at != std::string::npos; at = text.find("the", at + 3)) ++n;
    }
    return n;
}

int count_new(const Paragraphs& paragraphs) {
    int n = 0;
    for (const std::string& text : paragraphs)
        for (std::size_t at = text.find("ZQX"); at != std::string::npos; at = text.find("ZQX", at + 3)) ++n;
    return n;
}

TEST(OfficeCorpus, EveryModeChangesOnlyItsTargetsOrRefuses) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no sample documents at " << kCorpus;
    if (!test::have_soffice()) GTEST_SKIP() << "the office suite is not installed";
    test::TempDir tmp;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.path().extension() == ".docx") sources.push_back(entry.path());
    const fs::path converted = tmp.path() / "converted";
    fs::create_directories(converted);
    test::convert_to_doc(sources, converted);

    struct Mode {
        const char* name;
        bool header, footer, body;
    };
    const Mode modes[] = {{"替换页眉", true, false, false},
                          {"替换页脚", false, true, false},
                          {"替换正文", false, false, true},
                          {"替换页眉和页脚", true, true, false},
                          {"替换页眉、页脚和正文", true, true, true}};
    office::OfficeFactory factory;
    int replaced = 0;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const fs::path folder = tmp.path() / mode.name;
        fs::copy(converted, folder);
        PlainWindow window = test::replace_window(folder.string(), "the", "ZQX", mode.name);
        replace(window, factory);
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path& doc = entry.path();
            SCOPED_TRACE(doc.filename().string());
            const std::string before = test::read_file(converted / doc.filename());
            const std::string after = test::read_file(doc);
            const bool listed = window.pane.find(doc.string() + "\n") != std::string::npos;
            if (!listed) {
                EXPECT_NE(window.pane.find(doc.string() + "（未替换：办公套件转存会改动文档其他内容）"), std::string::npos)
                    << window.pane;
                EXPECT_TRUE(after == before);
                continue;
            }
            auto original = worddoc::DocReader().read_stories(before);
            auto stored = worddoc::DocReader().read_stories(after);
            ASSERT_TRUE(original && stored);
            ASSERT_EQ(stored->headers.size(), original->headers.size());
            EXPECT_EQ(stored->others, original->others);
            auto check = [&](const Paragraphs& was, const Paragraphs& now, bool target) {
                if (!target) {
                    EXPECT_EQ(now, was);
                    return;
                }
                EXPECT_EQ(count_the(now), 0);
                EXPECT_EQ(count_new(now), count_the(was));
            };
            check(original->body, stored->body, mode.body);
            for (std::size_t i = 0; i < original->headers.size(); ++i)
                check(original->headers[i], stored->headers[i],
                      (i == worddoc::kFirstOddHeader && mode.header) || (i == worddoc::kFirstOddFooter && mode.footer));
            if (after != before) ++replaced;
        }
    }
    EXPECT_GT(replaced, 0);
}

}  // namespace
}  // namespace kestrane
