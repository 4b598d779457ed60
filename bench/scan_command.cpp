#include <iostream>

#include "bench/action_run.h"
#include "bench/commands.h"
#include "discovery/scan_action.h"

namespace kestrane::bench {

int scan_command(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, {"keyword"}, options) || options.positional.size() != 1) {
        std::cerr << "usage: kestrane-bench scan DIR [--keyword K] [--print]\n";
        return 2;
    }
    PlainWindow window;
    return run_action(options, window, [](WindowState& w) { search(w); });
}

}  // namespace kestrane::bench
