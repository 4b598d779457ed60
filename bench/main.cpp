// kestrane-bench: runs the actions headless on a directory and reports their speed.
#include <cstring>
#include <iostream>

#include "bench/commands.h"
#include "common/process_setup.h"

int main(int argc, char** argv) {
    kestrane::prepare_process();
    using namespace kestrane::bench;
    struct Command { const char* name; int (*run)(int, char**); };
    const Command commands[] = {
        {"scan", scan_command},
        {"locate", locate_command},
        {"replace", replace_command},
        {"floor", floor_command},
        {"corpus", corpus_command},
        {"tree", tree_command},
        {"doc-edit", doc_edit_command},
    };
    if (argc >= 2)
        for (const auto& c : commands)
            if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
    std::cerr << "usage: kestrane-bench scan|locate|replace|floor|corpus|tree|doc-edit ...\n";
    return 2;
}
