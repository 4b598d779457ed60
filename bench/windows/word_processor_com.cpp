// The word processor of the Windows console build: Word through COM when "Word.Application"
// is registered, else the built-in engine for .docx files and the native .doc backend for
// .doc files (nothing behind it), so that a machine without a word processor still gets
// the work done. --backend com|engine chooses one.
#include <windows.h>

#include <objbase.h>

#include <cstdio>

#include "automation/com/com_factory.h"
#include "automation/engine/engine_application.h"
#include "automation/native_doc/native_doc_factory.h"
#include "automation/routing/routing_factory.h"
#include "bench/word_processor.h"
#include "common/core_count.h"

namespace kestrane::bench {

namespace {

bool word_registered() {
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(L"Word.Application", &clsid));
}

class EngineProcessor : public automation::ApplicationFactory {
public:
    EngineProcessor(int workers, bool sync)
        : engine_(workers > 0 ? workers : core_count(), sync), native_(native_options(sync, engine_.commit())),
          routing_(engine_, native_) {}
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override {
        return routing_.create(prog_id);
    }
    int max_instances() const override { return routing_.max_instances(); }

private:
    static native_doc::NativeDocOptions native_options(bool sync, std::shared_ptr<docx::GroupCommit> commit) {
        native_doc::NativeDocOptions options;
        options.sync = sync;
        options.commit = std::move(commit);
        return options;
    }
    engine::EngineFactory engine_;
    native_doc::NativeDocFactory native_;
    routing::RoutingFactory routing_;
};

}  // namespace

std::unique_ptr<automation::ApplicationFactory> word_processor(int workers, bool sync, bool, std::string_view backend) {
    if (backend.empty()) backend = word_registered() ? "com" : "engine";
    if (backend == "com") return std::make_unique<automation::com::ComFactory>();
    if (backend == "engine") return std::make_unique<EngineProcessor>(workers, sync);
    std::fprintf(stderr, "--backend is com or engine\n");
    return nullptr;
}

}  // namespace kestrane::bench
