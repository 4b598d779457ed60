#pragma once
// The office process that the office backend drives, and what keeps it in hand: it is
// started when the first document needs it, every call into it runs within the document's
// time (past it a watchdog ends the process), and a process that crashed, hung or grew
// too large is replaced by a fresh one for the next document. Its calls are made one at
// a time.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "automation/automation_error.h"
#include "automation/office/office_figures.h"
#include "automation/office/office_options.h"
#include "automation/office/office_process.h"
#include "automation/office/profile_slot.h"
#include "automation/office/uno_connection.h"

namespace kestrane::office {

// The failure named for a document when the office crashed or hung on it.
inline constexpr const char* kOfficeFailed = "办公套件处理该文档时出错";

// What one document has used of its time in the office, and the process it was loaded in.
struct DocumentClock {
    std::chrono::steady_clock::duration spent{};
    int generation = -1;
};

class OfficeSession {
public:
    OfficeSession(OfficeOptions options, std::shared_ptr<FigureBook> book);
    // Stops the office, if one runs.
    ~OfficeSession();
    OfficeSession(const OfficeSession&) = delete;
    OfficeSession& operator=(const OfficeSession&) = delete;

    // Runs op(desktop) in the office for a document. The office is started first when
    // none runs (a document that is already loaded must still be in the same process).
    // Throws AutomationError: kOfficeFailed when the process ended or was ended on the
    // way (it is restarted for the next document), `failure` when op threw a UNO error
    // while the office went on.
    void run(DocumentClock& clock, const char* failure,
             const std::function<void(const css::uno::Reference<css::frame::XDesktop2>&)>& op);
    // A document is done with: counts it, and ends an office that is due for a fresh one.
    void document_done();
    // Where the office stores documents for the check; only the user may read it.
    std::filesystem::path work_folder();

private:
    void start_locked();
    void stop_locked();
    void watch();
    void arm(std::chrono::steady_clock::time_point deadline);
    void disarm();
    void note_peak_locked();

    OfficeOptions options_;
    std::mutex mutex_;  // one call into the office at a time
    std::unique_ptr<ProfileSlot> slot_;
    std::unique_ptr<UnoConnection> connection_;
    int generation_ = 0;
    int documents_ = 0;
    bool store_cleared_ = false;
    std::optional<std::string> start_failure_;
    std::shared_ptr<FigureBook> book_;

    // The process and the watchdog's deadline, which the watchdog reads.
    std::mutex watch_mutex_;
    std::condition_variable watch_changed_;
    std::unique_ptr<OfficeProcess> process_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool expired_ = false;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace kestrane::office
