#pragma once
// The built-in engine: the automation object model implemented on .docx packages, so that
// batch replacement runs where no word processor is installed.
#include <memory>
#include <string_view>

#include "automation/object_model.h"

namespace kestrane::engine {

class EngineFactory : public automation::ApplicationFactory {
public:
    // As many instances at once as the machine has cores, each stored document synced.
    EngineFactory();
    // At most `instances` at once (at least one). sync: whether each stored document is
    // synced to the disk before it takes the old file's place, so that a crash of the
    // whole system cannot leave it empty or half written. On in the window; off only to
    // measure what it costs.
    explicit EngineFactory(int instances, bool sync = true);
    EngineFactory(bool) = delete;  // the count comes first

    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // Instances share nothing: each keeps its own documents, buffers and store, so that
    // several can work on documents of their own at once.
    int max_instances() const override { return instances_; }

private:
    int instances_;
    bool sync_;
};

}  // namespace kestrane::engine
