#pragma once
// How long the COM backend waits for the word processor.
#include <chrono>

namespace kestrane::automation::com {

struct ComOptions {
    // A call that has not returned by then (a dialog or a password prompt in a hidden
    // Word) ends the instance's process; opening a large document stays well inside it.
    std::chrono::milliseconds call_deadline = std::chrono::minutes(2);
    // The same for starting an instance (Word stuck at a start-up dialog).
    std::chrono::milliseconds start_deadline = std::chrono::minutes(2);
    // How long calls that a busy server rejects are tried again.
    std::chrono::milliseconds busy_limit = std::chrono::seconds(60);
    // Pause between two tries of a rejected call.
    std::chrono::milliseconds busy_retry = std::chrono::milliseconds(100);
    // How long an instance asked to quit may take to end before its process is ended.
    std::chrono::milliseconds quit_wait = std::chrono::seconds(15);
};

}  // namespace kestrane::automation::com
