#include <iostream>

#include "bench/action_run.h"
#include "bench/commands.h"
#include "bench/word_processor.h"
#include "replace/replace_action.h"
#include "replace/replace_targets.h"

namespace kestrane::bench {

int replace_command(int argc, char** argv) {
    Options options;
    int workers = 0;  // none given: as many as the backend allows
    bool ok = parse_options(argc, argv, {"keyword", "find", "replace", "mode", "workers", "sync", "office", "backend"}, options) &&
              options.positional.size() == 1 && options.values.count("find") &&
              options.values.count("replace") && options.values.count("mode") &&
              workers_option(options, workers);
    if (ok && !targets_for_mode(options.values.at("mode"))) {
        std::cerr << "MODE is one of: 替换页眉 替换页脚 替换正文 替换页眉和页脚 替换页眉、页脚和正文\n";
        ok = false;
    }
    const auto sync = options.values.find("sync");
    if (ok && sync != options.values.end() && sync->second != "on" && sync->second != "off") {
        std::cerr << "--sync is on (the default, as in the window) or off\n";
        ok = false;
    }
    const auto office = options.values.find("office");
    if (ok && office != options.values.end() && office->second != "on" && office->second != "off") {
        std::cerr << "--office is on (the default, as in the window: what the native .doc backend refuses goes "
                     "to the office suite) or off\n";
        ok = false;
    }
    if (!ok) {
        std::cerr << "usage: kestrane-bench replace DIR --find F --replace R --mode MODE "
                     "[--keyword K] [--workers N] [--sync on|off] [--office on|off] [--backend com|engine] [--print]\n";
        return 2;
    }
    PlainWindow window;
    window.find = options.values.at("find");
    window.replacement = options.values.at("replace");
    window.mode = options.values.at("mode");
    const auto backend = options.values.find("backend");
    auto factory = word_processor(workers, sync == options.values.end() || sync->second == "on",
                                  office == options.values.end() || office->second == "on",
                                  backend == options.values.end() ? std::string_view() : backend->second);
    if (!factory) return 2;
    return run_action(options, window, [&](WindowState& w) { replace(w, *factory); });
}

}  // namespace kestrane::bench
