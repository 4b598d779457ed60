#pragma once
// The actions' view of the window on Windows: reads its fields and choices, writes its
// pane, shows notices.
//
// Any thread may call it. On the window's thread a call acts at once. From another
// thread (an action running while the window stays live) reads and notices are carried
// out on the window's thread while the caller waits (a sent message), and pane writes are
// gathered and applied there in batches by flush(), which the window calls every
// kBatchMilliseconds while an action runs; a read of the pane or a notice applies every
// write made before it first, so the order stays.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "app/pane_batch.h"
#include "common/window_state.h"

namespace kestrane::win32 {

class Pane;

class Win32WindowState : public WindowState {
public:
    static constexpr int kBatchMilliseconds = 100;
    // The message by which another thread has work run on the window's thread: lParam
    // points at a std::function<void()>, run by run_sent_call.
    static constexpr UINT kCallMessage = WM_APP + 1;
    static void run_sent_call(LPARAM call);

    // Made on the window's thread.
    Win32WindowState(HWND window, Pane& pane);

    std::string field(Field which) const override;
    int filter_choice() const override;
    std::string replace_mode() const override;
    void set_pane_writable(bool writable) override;
    void clear_pane() override;
    void append_pane(std::string_view text) override;
    void underline_whole_pane() override;
    std::string pane_text() const override;
    void notice(std::string_view text) override;

    // The window's thread: applies the writes other threads have made so far.
    void flush() const;

    // From now on every call but set_pane_writable throws ActionStopped, until
    // allow_calls.
    void request_stop() { stop_ = true; }
    void allow_calls() { stop_ = false; }

private:
    bool on_window_thread() const { return GetCurrentThreadId() == thread_; }
    void throw_if_stopped() const;
    // Runs work on the window's thread and waits for it; rethrows what it threw.
    void on_window(const std::function<void()>& work) const;
    // A pane write: made at once on the window's thread (after the writes waiting), else
    // added to the next batch.
    void write_pane(const std::function<void(Pane&)>& now, const std::function<void(PaneBatch<std::wstring>&)>& later);
    std::string text_of(int control) const;  // window's thread

    HWND window_;
    Pane& pane_;
    DWORD thread_;
    mutable std::mutex mutex_;
    mutable PaneBatch<std::wstring> pending_;  // pane writes from other threads
    std::atomic<bool> stop_{false};
};

}  // namespace kestrane::win32
