#include "app/win32/word_processor_windows.h"

#include "automation/com/installed_factory.h"
#if KESTRANE_WINDOW_ENGINE
#include "automation/engine/engine_application.h"
#include "automation/native_doc/native_doc_factory.h"
#include "automation/routing/routing_factory.h"
#endif

namespace kestrane::win32 {
namespace {

#if KESTRANE_WINDOW_ENGINE
// Without Word or WPS: .docx files through the built-in engine, .doc files through the
// native .doc backend, with nothing behind it.
struct BuiltIn {
    engine::EngineFactory engine;
    native_doc::NativeDocFactory native{native_doc::NativeDocOptions{true, engine.commit(), nullptr, {}}};
    routing::RoutingFactory routing{engine, native};
};
#else
struct BuiltIn {};
#endif

// Owns the built-in backends the installed-processor factory falls back to.
class WordProcessor : public automation::ApplicationFactory {
public:
    WordProcessor() : installed_(fallback()) {}
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override {
        return installed_.create(prog_id);
    }
    int max_instances() const override { return installed_.max_instances(); }

private:
    automation::ApplicationFactory* fallback() {
#if KESTRANE_WINDOW_ENGINE
        return &built_in_.routing;
#else
        return nullptr;
#endif
    }
    BuiltIn built_in_;
    automation::com::InstalledFactory installed_;
};

}  // namespace

std::unique_ptr<automation::ApplicationFactory> installed_word_processor() {
    return std::make_unique<WordProcessor>();
}

}  // namespace kestrane::win32
