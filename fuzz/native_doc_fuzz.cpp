// The native .doc backend over any bytes as a .doc file: opened, every "e" replaced in its
// header, footer and body, and closed (stored). It may not crash; the file must stay
// byte for byte as it was, or read back as the replacement must give: the original's
// stories with each target's "e" and "E" as "Eé" and everything else as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "automation/native_doc/native_doc_factory.h"
#include "fuzz/fuzz_files.h"
#include "replace/replace_targets.h"
#include "worddoc/doc_reader.h"
#include "worddoc/story_compare.h"

namespace fs = std::filesystem;
using namespace kestrane;

namespace {

void replaced(std::vector<std::string>& paragraphs) {
    for (std::string& text : paragraphs) {
        std::string out;
        for (char c : text) {
            if (c == 'e' || c == 'E') out += "E\xC3\xA9";
            else out.push_back(c);
        }
        text = std::move(out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path doc = fuzz::work_directory("native-doc") / "d.doc";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(doc, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));

    native_doc::NativeDocOptions options;
    options.sync = false;
    native_doc::NativeDocFactory factory(options);
    auto app = factory.create(automation::kWordProgId);
    try {
        auto document = app->Documents()->Open(doc);
        try {
            for (Target target : {Target::header, Target::footer, Target::body})
                target_find(*app, target)->Execute("e", false, false, false, false, false, true,
                                                   automation::wdFindContinue, false, "E\xC3\xA9",
                                                   automation::wdReplaceAll);
        } catch (const automation::AutomationError&) {
            document->Close(automation::wdDoNotSaveChanges);
            throw;
        }
        document->Close();
    } catch (const automation::AutomationError&) {
    }
    app->Quit();
    app.reset();

    const std::string after = fuzz::read_file(doc);
    if (after == bytes) return 0;
    auto original = worddoc::DocReader().read_stories(bytes);
    auto stored = worddoc::DocReader().read_stories(after);
    if (!original || !stored) std::abort();
    replaced(original->body);
    for (std::size_t part : {worddoc::kFirstOddHeader, worddoc::kFirstOddFooter})
        if (original->headers.size() > part) replaced(original->headers[part]);
    if (!worddoc::same_stories(*original, *stored)) std::abort();
    return 0;
}
