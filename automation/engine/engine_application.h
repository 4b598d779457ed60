#pragma once
// The built-in engine: the automation object model implemented on .docx packages, so that
// batch replacement runs where no word processor is installed.
#include <memory>
#include <string_view>

#include "automation/object_model.h"

namespace kestrane::engine {

class EngineFactory : public automation::ApplicationFactory {
public:
    // As many instances at once as the machine has cores.
    EngineFactory();
    // At most `instances` at once (at least one).
    explicit EngineFactory(int instances);

    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // Instances share nothing: each keeps its own documents, buffers and store, so that
    // several can work on documents of their own at once.
    int max_instances() const override { return instances_; }

private:
    int instances_;
};

}  // namespace kestrane::engine
