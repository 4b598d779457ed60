#pragma once
// The calls that batch replacement must make on Word, in order, as the stand-in logs
// them: "<object> <member> <get|put|method|get+method> <argument type:value>...", the
// object named by the chain of calls that reached it.
#include <string>
#include <vector>

namespace kestrane::test {

struct Pair {
    std::string find, replacement;
};

// Setting Visible to false and DisplayAlerts to wdAlertsNone on a new instance.
std::vector<std::string> start_calls();

// One document: opened by its display path, every pair over every target of the mode
// ("header", "footer", "body") with all targets of a pair before the next pair, closed.
std::vector<std::string> document_calls(const std::string& display_path, const std::vector<Pair>& pairs,
                                        const std::vector<std::string>& targets);

// A whole instance: set up as it starts, each document's calls in turn, asked to quit.
std::vector<std::string> instance_calls(const std::vector<std::vector<std::string>>& documents);

// The calls that reach a target's Find, and that Find's name in the log.
std::vector<std::string> reach_find(const std::string& target, std::string& find_name);

}  // namespace kestrane::test
