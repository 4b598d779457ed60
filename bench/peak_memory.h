#pragma once
#include <cstddef>

namespace kestrane::bench {

// Peak resident memory of this process so far, in bytes.
std::size_t peak_resident_bytes();

}  // namespace kestrane::bench
