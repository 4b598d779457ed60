#include "bench/word_processor.h"

#include "automation/engine/engine_application.h"

namespace kestrane::bench {

// The window's own backend: the built-in engine through the automation interface.
std::unique_ptr<automation::ApplicationFactory> word_processor() {
    return std::make_unique<engine::EngineFactory>();
}

}  // namespace kestrane::bench
