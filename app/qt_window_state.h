#pragma once
// The actions' view of the real window: reads its fields and choices, writes its pane,
// shows notices through the window's notice seam.
//
// Any thread may call it. On the GUI thread a call acts at once. From another thread
// (an action running while the window stays live) reads and notices are carried out on
// the GUI thread while the caller waits, and pane writes are gathered and applied on the
// GUI thread in batches, at most kBatchMilliseconds after they were made; a read of the
// pane or a notice applies every write made before it first, so the order stays.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QString>

#include "app/notice_box.h"
#include "app/pane_batch.h"
#include "common/window_state.h"

class QObject;

namespace kestrane {

struct Controls;
class ResultsPane;

class QtWindowState : public WindowState {
public:
    static constexpr int kBatchMilliseconds = 100;

    // Made on the GUI thread, whose controls it reaches.
    QtWindowState(const Controls& controls, NoticeSeam notice);
    ~QtWindowState() override;

    std::string field(Field which) const override;
    int filter_choice() const override;
    std::string replace_mode() const override;
    void set_pane_writable(bool writable) override;
    void clear_pane() override;
    void append_pane(std::string_view text) override;
    void underline_whole_pane() override;
    std::string pane_text() const override;
    void notice(std::string_view text) override;

    // GUI thread: applies the writes other threads have made so far.
    void flush() const;

    // From now on every call but set_pane_writable (which actions make while unwinding)
    // throws ActionStopped, until allow_calls.
    void request_stop() { stop_ = true; }
    void allow_calls() { stop_ = false; }

    // For the window's end: a call waiting for the GUI thread, or made later, throws
    // ActionStopped at once; nothing more reaches the controls from another thread.
    void abandon();

private:
    bool on_gui_thread() const;
    void throw_if_stopped() const;
    // Runs work on the GUI thread and waits for it; rethrows what it threw.
    void on_gui(const std::function<void()>& work) const;
    // Under mutex_: asks the GUI thread for a flush soon, unless one is asked for.
    void schedule_flush() const;
    // A pane write: made at once on the GUI thread (after the writes waiting), else
    // added to the next batch.
    void write_pane(const std::function<void(ResultsPane&)>& now,
                    const std::function<void(PaneBatch<QString>&)>& later);

    const Controls& controls_;
    NoticeSeam notice_;
    std::unique_ptr<QObject> gui_;  // lives on the GUI thread; calls are posted to it

    mutable std::mutex mutex_;
    mutable std::condition_variable answered_;
    mutable PaneBatch<QString> pending_;  // pane writes from other threads
    mutable bool flush_scheduled_ = false;
    bool abandoned_ = false;
    std::atomic<bool> stop_{false};
};

}  // namespace kestrane
