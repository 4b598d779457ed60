#include "native_doc_fixture.h"

#include <gtest/gtest.h>

#include "replace/replace_action.h"
#include "support/temp_dir.h"
#include "worddoc/doc_reader.h"

namespace kestrane::test {

namespace {

// Where a position of the original lands once the edits are made.
std::uint32_t moved(std::uint32_t cp, const std::vector<worddoc::TextEdit>& edits) {
    std::int64_t shift = 0;
    for (const auto& e : edits) {
        if (cp >= e.end) {
            shift += static_cast<std::int64_t>(e.text.size()) - (e.end - e.begin);
        } else if (cp > e.begin) {
            return static_cast<std::uint32_t>(e.begin + shift + std::min<std::uint32_t>(cp - e.begin, e.text.size()));
        }
    }
    return static_cast<std::uint32_t>(cp + shift);
}

}  // namespace

DocLayout one_piece(std::u16string text, bool compressed) {
    DocLayout layout;
    layout.pieces = {{std::move(text), compressed}};
    return layout;
}

native_doc::DocEditor rebuilding_editor(DocLayout layout) {
    return [layout](std::string_view, const std::vector<worddoc::TextEdit>& edits) -> docx::Expected<std::string> {
        std::u16string text;
        for (const auto& piece : layout.pieces) text += piece.text;
        std::u16string edited;
        std::uint32_t at = 0;
        for (const auto& e : edits) {
            edited += text.substr(at, e.begin - at);
            edited += e.text;
            at = e.end;
        }
        edited += text.substr(at);
        DocLayout out = layout;
        out.pieces = {{edited, false, 0}};
        out.reversed = false;
        for (auto& run : out.runs) run = {moved(run.cp, edits), moved(run.cp_end, edits), run.grpprl};
        for (auto& [cp, grpprl] : out.paragraphs) cp = moved(cp, edits);
        for (auto& end : out.section_ends) end = moved(end, edits);
        return doc_file(out);
    };
}

NativeRun run_native(const std::filesystem::path& dir, const std::string& find, const std::string& replacement,
                     const std::string& mode, native_doc::NativeDocOptions options) {
    native_doc::NativeDocFactory factory(std::move(options));
    NativeRun run;
    run.window.directory = dir.string();
    run.window.filter = 2;
    run.window.find = find;
    run.window.replacement = replacement;
    run.window.mode = mode;
    replace(run.window, factory);
    run.counts = factory.counts();
    return run;
}

std::vector<std::string> body_of(const std::filesystem::path& file) {
    auto stories = worddoc::DocReader().read_stories(read_file(file));
    EXPECT_TRUE(stories) << file;
    return stories ? stories->body : std::vector<std::string>{};
}

}  // namespace kestrane::test
