#include "bench/action_run.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "bench/cpu_time.h"
#include "bench/peak_memory.h"
#include "bench/streaming_window.h"
#include "discovery/file_lists.h"

namespace kestrane::bench {

bool parse_options(int argc, char** argv, const std::vector<std::string>& names, Options& out) {
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--print") {
            out.print = true;
        } else if (arg.rfind("--", 0) == 0) {
            std::string name = arg.substr(2);
            bool known = false;
            for (const auto& n : names) known = known || n == name;
            if (!known || i + 1 >= argc) {
                std::cerr << "unknown or incomplete option: " << arg << "\n";
                return false;
            }
            out.values[name] = argv[++i];
        } else {
            out.positional.push_back(arg);
        }
    }
    return true;
}

bool workers_option(const Options& options, int& workers) {
    auto given = options.values.find("workers");
    if (given == options.values.end()) return true;
    const std::string& text = given->second;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
        std::cerr << "--workers takes a whole number of at least 1\n";
        return false;
    }
    workers = value;
    return true;
}

int run_action(const Options& options, PlainWindow& window,
               const std::function<void(WindowState&)>& action) {
    window.directory = options.positional.at(0);
    auto keyword = options.values.find("keyword");
    if (keyword != options.values.end()) {
        window.filter = 1;
        window.file_keyword = keyword->second;
    } else {
        window.filter = 2;
    }

    StreamingWindow streaming(window, options.print ? stdout : nullptr);
    const double cpu_start = cpu_seconds();
    auto start = std::chrono::steady_clock::now();
    action(streaming);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = cpu_seconds() - cpu_start;
    std::fflush(stdout);

    for (const auto& notice : window.notices) std::cerr << "notice: " << notice << "\n";
    int documents = window.filter == 1 ? total : totals;
    std::fprintf(stderr, "documents %d, seconds %.3f, documents/s %.0f, cpu %.3f s, peak memory %.1f MiB\n",
                 documents, seconds, seconds > 0 ? documents / seconds : 0.0, cpu,
                 peak_resident_bytes() / (1024.0 * 1024.0));
    return 0;
}

}  // namespace kestrane::bench
