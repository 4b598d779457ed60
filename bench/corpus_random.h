#pragma once
// A small deterministic random source (splitmix64) for the benchmark corpus: the same
// seed gives the same sequence on every platform and standard library.
#include <cstddef>
#include <cstdint>

namespace kestrane::bench {

class CorpusRandom {
public:
    explicit CorpusRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A value in [0, bound); bound > 0. The slight modulo bias does not matter here.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

    // True with the given chance in percent.
    bool percent(unsigned chance) { return below(100) < chance; }

    // A value in [low, high].
    std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }

private:
    std::uint64_t state_;
};

}  // namespace kestrane::bench
