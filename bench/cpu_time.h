#pragma once
// The processor time the process has used so far, all of its threads together.
namespace kestrane::bench {

// User and system time, in seconds.
double cpu_seconds();

}  // namespace kestrane::bench
