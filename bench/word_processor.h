#pragma once
// The word processor that the bench's replace drives: the built-in engine, or Word
// through COM in the Windows console build.
#include <memory>

#include "automation/object_model.h"

namespace kestrane::bench {

std::unique_ptr<automation::ApplicationFactory> word_processor();

}  // namespace kestrane::bench
