#include <iostream>

#include "bench/commands.h"

namespace kestrane::bench {

int locate_command(int, char**) {
    std::cerr << "locate: not built yet\n";
    return 2;
}

}  // namespace kestrane::bench
