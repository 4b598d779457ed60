#include <iostream>

#include "bench/action_run.h"
#include "bench/commands.h"
#include "locate/locate_action.h"

namespace kestrane::bench {

int locate_command(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, {"keyword", "keywords"}, options) || options.positional.size() != 1 ||
        !options.values.count("keywords")) {
        std::cerr << "usage: kestrane-bench locate DIR --keywords FIELD [--keyword K] [--print]\n";
        return 2;
    }
    PlainWindow window;
    window.locate = options.values.at("keywords");
    return run_action(options, window, [](WindowState& w) { position(w); });
}

}  // namespace kestrane::bench
