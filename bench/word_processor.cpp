#include "bench/word_processor.h"

#include "automation/engine/engine_application.h"
#include "common/core_count.h"

namespace kestrane::bench {

// The window's own backend: the built-in engine through the automation interface.
std::unique_ptr<automation::ApplicationFactory> word_processor(int workers, bool sync) {
    return std::make_unique<engine::EngineFactory>(workers > 0 ? workers : core_count(), sync);
}

}  // namespace kestrane::bench
