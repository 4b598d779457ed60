#include "app/win32/word_processor_windows.h"

#include "automation/com/installed_factory.h"

namespace kestrane::win32 {
namespace {

// Owns the fallback the installed-processor factory refers to.
class WordProcessor : public automation::ApplicationFactory {
public:
    explicit WordProcessor(std::unique_ptr<automation::ApplicationFactory> fallback)
        : fallback_(std::move(fallback)), installed_(fallback_.get()) {}
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override {
        return installed_.create(prog_id);
    }
    int max_instances() const override { return installed_.max_instances(); }

private:
    std::unique_ptr<automation::ApplicationFactory> fallback_;
    automation::com::InstalledFactory installed_;
};

}  // namespace

std::unique_ptr<automation::ApplicationFactory> installed_word_processor() {
    return std::make_unique<WordProcessor>(nullptr);
}

}  // namespace kestrane::win32
