#pragma once
// The built-in engine: the automation object model implemented on .docx packages, so that
// batch replacement runs where no word processor is installed.
#include <memory>
#include <string_view>

#include "automation/object_model.h"

namespace kestrane::engine {

class EngineFactory : public automation::ApplicationFactory {
public:
    // sync: whether each stored document is synced to the disk before it takes the old
    // file's place, so that a crash of the whole system cannot leave it empty or half
    // written. On by default, as in the window; off only to measure what it costs.
    explicit EngineFactory(bool sync = true) : sync_(sync) {}

    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;

private:
    bool sync_;
};

}  // namespace kestrane::engine
