// The real Word files beside the project, and the sample .docx documents converted to
// .doc by the office suite, in every mode: each file the reader reads is replaced with
// exactly the text expected, or left byte for byte as it was with a true, named reason.
// The share replaced is reported.
#include <gtest/gtest.h>

#include <iostream>

#include "docx/package/reason.h"
#include "native_doc_fixture.h"
#include "support/doc_conversion.h"
#include "support/temp_dir.h"
#include "worddoc/doc_edit.h"
#include "worddoc/doc_protection.h"
#include "worddoc/doc_reader.h"
#include "worddoc/story_compare.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Paragraphs = std::vector<std::string>;

const fs::path kCorpus = KESTRANE_CORPUS_DIR "-doc";
const fs::path kSamples = KESTRANE_CORPUS_DIR;

struct Mode {
    const char* name;
    bool header, footer, body;
};
const Mode kModes[] = {{"替换页眉", true, false, false},
                       {"替换页脚", false, true, false},
                       {"替换正文", false, false, true},
                       {"替换页眉和页脚", true, true, false},
                       {"替换页眉、页脚和正文", true, true, true}};

// Every "e", in either case, as "E": one letter, so no match can reach across anything.
void upper_e(Paragraphs& paragraphs) {
    for (std::string& text : paragraphs)
        for (char& c : text)
            if (c == 'e') c = 'E';
}

// The folders of .doc files to try: the real files, and the samples converted (once).
std::vector<fs::path> corpora() {
    static test::TempDir converted;
    static bool made = false;
    std::vector<fs::path> out;
    if (fs::is_directory(kCorpus)) out.push_back(kCorpus);
    if (!made && fs::is_directory(kSamples) && test::have_soffice()) {
        std::vector<fs::path> sources;
        for (const auto& entry : fs::directory_iterator(kSamples))
            if (entry.path().extension() == ".docx") sources.push_back(entry.path());
        test::convert_to_doc(sources, converted.path());
    }
    made = true;
    if (!fs::is_empty(converted.path())) out.push_back(converted.path());
    return out;
}

fs::path copy_corpus(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().extension() == ".doc") fs::copy_file(entry.path(), to / entry.path().filename());
    return to;
}

TEST(NativeDocCorpus, EveryModeReplacesExactlyOrNamesWhyNot) {
    const auto folders = corpora();
    if (folders.empty()) GTEST_SKIP() << "no sample documents at " << kCorpus;
    const std::string editor_reasons[] = {std::string(docx::reason_text(docx::Reason::doc_structure_kept)),
                                          native_doc::kNativeAltered};
    for (const fs::path& corpus : folders)
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        test::TempDir tmp;
        const fs::path folder = copy_corpus(corpus, tmp.path() / "docs");
        // What the editor did not shift in each document it refused, printed with the shares.
        std::vector<std::pair<std::string, std::string>> details;  // (original bytes, detail)
        native_doc::NativeDocOptions options;
        options.editor = [&](std::string_view file, const std::vector<worddoc::TextEdit>& edits) {
            std::string detail;
            auto out = worddoc::edit_document_detailed(file, edits, detail);
            if (!out) details.emplace_back(std::string(file), detail);
            return out;
        };
        auto run = test::run_native(folder, "e", "E", mode.name, options);
        int readable = 0, with_hits = 0, replaced = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path& doc = entry.path();
            SCOPED_TRACE(doc.filename().string());
            const std::string before = test::read_file(corpus / doc.filename());
            const std::string after = test::read_file(doc);
            const std::size_t named = run.window.pane.find(doc.string() + "（未替换：");
            auto original = worddoc::DocReader().read_stories(before);
            if (!original) {
                // What the reader refuses is named with the reader's own reason.
                EXPECT_NE(run.window.pane.find(doc.string() + "（未替换：" +
                                               std::string(docx::reason_text(original.reason())) + "）"),
                          std::string::npos);
                EXPECT_TRUE(after == before);
                continue;
            }
            ++readable;
            worddoc::DocStories expected = *original;
            if (mode.body) upper_e(expected.body);
            if (mode.header && expected.headers.size() > worddoc::kFirstOddHeader)
                upper_e(expected.headers[worddoc::kFirstOddHeader]);
            if (mode.footer && expected.headers.size() > worddoc::kFirstOddFooter)
                upper_e(expected.headers[worddoc::kFirstOddFooter]);
            const bool hits = !worddoc::same_stories(expected, *original);
            with_hits += hits;
            if (named != std::string::npos) {
                EXPECT_TRUE(after == before);
                const std::string line = run.window.pane.substr(named, run.window.pane.find('\n', named) - named);
                bool known = false;
                for (const auto& reason : editor_reasons) known = known || line.find(reason) != std::string::npos;
                // A document that restricts its editing (forms only, in two of the samples).
                if (auto refused = worddoc::refused_change(original->restriction))
                    known = known || line.find(docx::reason_text(*refused)) != std::string::npos;
                EXPECT_TRUE(known) << line;
                // Each document not replaced, with its reason (and what the editor did not shift).
                std::cout << "  " << line.substr(folder.string().size() + 1);
                for (const auto& [file, detail] : details)
                    if (file == before) std::cout << " [" << detail << "]";
                std::cout << "\n";
                continue;
            }
            EXPECT_NE(run.window.pane.find(doc.string() + "\n"), std::string::npos);
            if (!hits) {
                EXPECT_TRUE(after == before);
                continue;
            }
            auto stored = worddoc::DocReader().read_stories(after);
            ASSERT_TRUE(stored);
            EXPECT_TRUE(worddoc::same_stories(expected, *stored));
            ++replaced;
        }
        std::cout << (corpus == kCorpus ? "corpus-doc" : "corpus converted to .doc") << ", " << mode.name << ": " << readable << " read, " << with_hits << " with a hit, " << replaced
                  << " replaced natively (" << (with_hits ? 100.0 * replaced / with_hits : 0.0) << " %)\n";
        EXPECT_EQ(run.counts.native + run.counts.refused, static_cast<long>(std::distance(
                                                               fs::directory_iterator(folder), fs::directory_iterator())));
    }
}

// Every edit of a mode lies in its targets: the body, or the first section's default
// header or footer part.
TEST(NativeDocCorpus, EachModeEditsOnlyItsTargets) {
    const auto folders = corpora();
    if (folders.empty()) GTEST_SKIP() << "no sample documents at " << kCorpus;
    int header_edits = 0, body_edits = 0;
    for (const fs::path& corpus : folders)
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        test::TempDir tmp;
        const fs::path folder = copy_corpus(corpus, tmp.path() / "docs");
        native_doc::NativeDocOptions options;
        options.editor = [&](std::string_view file,
                             const std::vector<worddoc::TextEdit>& edits) -> docx::Expected<std::string> {
            auto doc = worddoc::DocReader().read_characters(file);
            EXPECT_TRUE(doc);
            if (!doc) return docx::Reason::damaged;
            auto in_part = [&](const worddoc::TextEdit& e, std::size_t i) {
                return doc->header_parts.size() > i + 1 && e.begin >= doc->header_start() + doc->header_parts[i] &&
                       e.end <= doc->header_start() + doc->header_parts[i + 1];
            };
            for (const auto& e : edits) {
                const bool in_body = e.end <= doc->body_length;
                const bool in_header = in_part(e, worddoc::kFirstOddHeader);
                const bool in_footer = in_part(e, worddoc::kFirstOddFooter);
                EXPECT_TRUE((in_body && mode.body) || (in_header && mode.header) || (in_footer && mode.footer))
                    << e.begin << "-" << e.end;
                body_edits += in_body;
                header_edits += in_header || in_footer;
            }
            return docx::Reason::doc_structure_kept;
        };
        test::run_native(folder, "e", "E", mode.name, options);
    }
    EXPECT_GT(body_edits, 0);
    EXPECT_GT(header_edits, 0);
}

}  // namespace
}  // namespace kestrane
