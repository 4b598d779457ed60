#pragma once
// How many documents the machine can work on at once.
namespace kestrane {

// The number of hardware threads, at least 1 (also when the system cannot tell).
int core_count();

}  // namespace kestrane
