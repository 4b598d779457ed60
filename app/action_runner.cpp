#include "app/action_runner.h"

#include <QObject>

#include "app/qt_window_state.h"

namespace kestrane {

ActionRunner::ActionRunner(QtWindowState& state) : state_(state), gui_(std::make_unique<QObject>()) {}

ActionRunner::~ActionRunner() {
    if (!thread_.joinable()) return;
    // The GUI thread takes no more events here, so nothing may wait for it.
    state_.abandon();
    thread_.join();
}

bool ActionRunner::start(Action action, std::function<void()> done) {
    if (running_) return false;
    running_ = true;
    thread_ = std::thread([this, action = std::move(action), done = std::move(done)] {
        run_action(action, state_);
        QMetaObject::invokeMethod(gui_.get(), [this, done] {
            thread_.join();  // it has nothing left to do but return
            running_ = false;
            done();
        }, Qt::QueuedConnection);
    });
    return true;
}

}  // namespace kestrane
