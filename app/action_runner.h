#pragma once
// Runs the window's actions one at a time on a thread of their own, so that the window
// repaints, moves and shows the pane's lines while a long batch works.
#include <functional>
#include <memory>
#include <thread>

#include "app/run_action.h"

class QObject;

namespace kestrane {

class QtWindowState;

class ActionRunner {
public:
    // The actions see the window through state, which must outlive the runner.
    explicit ActionRunner(QtWindowState& state);
    // Stops an action still running: it ends at its next call on the window, which
    // fails at once; waits for it.
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // GUI thread. Starts action unless one is running (false then). However the action
    // ends, done runs afterwards on the GUI thread; a failure other than a stop is
    // reported on standard error first.
    bool start(Action action, std::function<void()> done);
    bool running() const { return running_; }

private:
    QtWindowState& state_;
    std::unique_ptr<QObject> gui_;  // receives the end of each action on the GUI thread
    std::thread thread_;
    bool running_ = false;
};

}  // namespace kestrane
