#pragma once
// The word processor that the bench's replace drives: the built-in engine with the office
// suite for .doc files, as in the window, or Word
// through COM in the Windows console build.
#include <memory>

#include "automation/object_model.h"

namespace kestrane::bench {

// workers: how many instances may work at once, 0 for the backend's own number; sync:
// whether each stored document is synced to the disk first. Word through COM takes
// neither: it runs one instance and stores documents itself.
std::unique_ptr<automation::ApplicationFactory> word_processor(int workers, bool sync);

}  // namespace kestrane::bench
