#pragma once
// An automation backend that only records the calls made on it, one line each, named by
// the chain of calls that reached the object. Failures can be injected by call line.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automation/object_model.h"

namespace kestrane::test {

struct CallLog {
    std::vector<std::string> lines;
    // (document file name, line prefix): that call, made while that document is the one
    // last opened, throws AutomationError("injected").
    std::set<std::pair<std::string, std::string>> failing;
    std::string opened;  // file name of the document last opened
    bool fail_create = false;
    bool quit = false;
    bool started_for_caller = true;  // what the instance says of itself
    std::weak_ptr<automation::Application> instance;  // to see that it was released
    // Called with every line before it is recorded, on the thread making the call.
    std::function<void(const std::string&)> on_call;

    void record(const std::string& line);  // throws when the line is marked to fail
};

// Up to as many instances at once as it has logs; the k-th instance created records into
// the k-th log (every one after the last into the last).
class RecordingFactory : public automation::ApplicationFactory {
public:
    explicit RecordingFactory(CallLog& log) : logs_{&log} {}
    explicit RecordingFactory(std::vector<CallLog>& logs);
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    int max_instances() const override { return static_cast<int>(logs_.size()); }

private:
    std::vector<CallLog*> logs_;
    std::size_t created_ = 0;
};

// The lines that one ClearFormatting, Replacement.ClearFormatting, Execute triple on a
// target gives: target is "header", "footer" or "body".
std::vector<std::string> target_calls(const std::string& target, const std::string& find,
                                      const std::string& replacement);

}  // namespace kestrane::test
