// The built-in engine over any bytes as a document file: opened, replaced in its header,
// footer and body, and closed (stored). It may not crash; a document it could not replace
// must stay byte for byte as it was, and one it stored must read again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "automation/engine/engine_application.h"
#include "docx/body_reader.h"
#include "fuzz/fuzz_files.h"
#include "replace/replace_targets.h"

namespace fs = std::filesystem;
using namespace kestrane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path doc = fuzz::work_directory("engine") / "d.docx";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(doc, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));

    engine::EngineFactory factory;
    auto app = factory.create(automation::kWordProgId);
    bool stored = false;
    try {
        auto document = app->Documents()->Open(doc);
        try {
            for (Target target : {Target::header, Target::footer, Target::body})
                for (auto [find, replacement] : {std::pair{"e", "E\xC3\xA9"}, std::pair{"KESTRANE", "k"}})
                    target_find(*app, target)->Execute(find, false, false, false, false, false, true,
                                                       automation::wdFindContinue, false, replacement,
                                                       automation::wdReplaceAll);
        } catch (const automation::AutomationError&) {
            document->Close(automation::wdDoNotSaveChanges);
            throw;
        }
        document->Close();
        stored = true;
    } catch (const automation::AutomationError&) {
    }
    app->Quit();
    app.reset();

    const std::string after = fuzz::read_file(doc);
    if (!stored && after != bytes) std::abort();
    if (stored && after != bytes) {
        docx::BodyReader reader;
        if (!reader.read_bytes(after, [](std::string_view) {})) std::abort();
    }
    return 0;
}
