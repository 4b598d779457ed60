#pragma once
// Runs one action through the same code as the window, on a plain window state filled
// from the command line, and reports documents, seconds, rate and peak memory.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/plain_window.h"

namespace kestrane::bench {

struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // --name value
    bool print = false;
};

// Parses "--name value" pairs and --print; false (with a message) on anything unknown.
bool parse_options(int argc, char** argv, const std::vector<std::string>& names, Options& out);

// --workers N (a whole number of at least 1) into workers, which keeps its value when the
// option is not given; false (with a message) when it is not such a number.
bool workers_option(const Options& options, int& workers);

// Fills the directory field with DIR exactly as given and the filter choice from
// --keyword (1 with it, 2 without), runs the action with its pane going to standard
// output (--print) or nowhere, and prints the report line: documents, wall-clock seconds,
// documents per second, the processor time of all threads (less disturbed by other work
// on the machine than the wall clock) and peak resident memory.
int run_action(const Options& options, PlainWindow& window,
               const std::function<void(WindowState&)>& action);

}  // namespace kestrane::bench
