#include <iostream>

#include "bench/commands.h"

namespace kestrane::bench {

int corpus_command(int, char**) {
    std::cerr << "corpus: not built yet\n";
    return 2;
}

}  // namespace kestrane::bench
