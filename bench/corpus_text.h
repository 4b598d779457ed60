#pragma once
// Running text for the benchmark corpus: sentences that mix English words and Chinese
// phrases, as office documents written in China commonly do.
#include <string>
#include <vector>

#include "bench/corpus_random.h"

namespace kestrane::bench {

struct Word {
    std::string text;   // with the blank that separates it from the word before, if any
    bool east_asian;    // Chinese: wants the eastAsia font hint on its run
};

// A sentence of about `words` words, ending in a full stop of its script.
std::vector<Word> sentence(CorpusRandom& random, std::size_t words);

// A short heading of a few words.
std::vector<Word> heading(CorpusRandom& random);

}  // namespace kestrane::bench
