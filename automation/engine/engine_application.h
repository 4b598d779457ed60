#pragma once
// The built-in engine: the automation object model implemented on .docx packages, so that
// batch replacement runs where no word processor is installed.
#include <memory>
#include <string_view>

#include "automation/object_model.h"

namespace kestrane::engine {

class EngineFactory : public automation::ApplicationFactory {
public:
    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
};

}  // namespace kestrane::engine
