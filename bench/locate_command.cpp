#include <iostream>

#include "bench/action_run.h"
#include "bench/commands.h"
#include "common/core_count.h"
#include "locate/locate_action.h"

namespace kestrane::bench {

int locate_command(int argc, char** argv) {
    Options options;
    int workers = core_count();
    if (!parse_options(argc, argv, {"keyword", "keywords", "workers"}, options) || options.positional.size() != 1 ||
        !options.values.count("keywords") || !workers_option(options, workers)) {
        std::cerr << "usage: kestrane-bench locate DIR --keywords FIELD [--keyword K] [--workers N] [--print]\n";
        return 2;
    }
    PlainWindow window;
    window.locate = options.values.at("keywords");
    // One reader per core unless --workers says otherwise, as the window has.
    return run_action(options, window, [&](WindowState& w) { position_with_workers(w, workers); });
}

}  // namespace kestrane::bench
