#include "automation/com/com_factory.h"
#include "bench/word_processor.h"

namespace kestrane::bench {

// Word through COM, as the program uses it on Windows.
std::unique_ptr<automation::ApplicationFactory> word_processor(int, bool, bool) {
    return std::make_unique<automation::com::ComFactory>();
}

}  // namespace kestrane::bench
