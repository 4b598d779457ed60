#include "app/qt_window_state.h"

#include <exception>
#include <utility>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QThread>
#include <QTimer>

#include "app/action_stopped.h"
#include "app/results_pane.h"
#include "app/window_controls.h"

namespace kestrane {
namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtWindowState::QtWindowState(const Controls& controls, NoticeSeam notice)
    : controls_(controls), notice_(std::move(notice)), gui_(std::make_unique<QObject>()) {}

// Calls still posted to gui_ are dropped with it.
QtWindowState::~QtWindowState() { abandon(); }

bool QtWindowState::on_gui_thread() const { return QThread::currentThread() == gui_->thread(); }

void QtWindowState::throw_if_stopped() const {
    if (stop_) throw ActionStopped{};
}

void QtWindowState::on_gui(const std::function<void()>& work) const {
    if (on_gui_thread()) {
        work();
        return;
    }
    struct Call {
        bool done = false;
        std::exception_ptr failure;
    };
    auto call = std::make_shared<Call>();
    {
        std::lock_guard lock(mutex_);
        if (abandoned_) throw ActionStopped{};
    }
    // work stays valid: this thread waits below until the call has run, and once the
    // state is abandoned it is not run.
    QMetaObject::invokeMethod(gui_.get(), [this, call, &work] {
        {
            std::lock_guard lock(mutex_);
            if (abandoned_) return;  // the caller has gone on without it
        }
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        call->done = true;
        call->failure = failure;
        answered_.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [&] { return call->done || abandoned_; });
    if (!call->done) throw ActionStopped{};
    if (call->failure) std::rethrow_exception(call->failure);
}

void QtWindowState::schedule_flush() const {
    if (flush_scheduled_) return;
    flush_scheduled_ = true;
    // The timer is made on the GUI thread, which owns gui_.
    QMetaObject::invokeMethod(gui_.get(), [this] {
        QTimer::singleShot(kBatchMilliseconds, gui_.get(), [this] { flush(); });
    }, Qt::QueuedConnection);
}

void QtWindowState::flush() const {
    PaneBatch<QString> batch;
    {
        std::lock_guard lock(mutex_);
        batch = std::exchange(pending_, PaneBatch<QString>{});
        flush_scheduled_ = false;
    }
    batch.apply_to(*controls_.frame);
}

void QtWindowState::abandon() {
    stop_ = true;
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    answered_.notify_all();
}

std::string QtWindowState::field(Field which) const {
    throw_if_stopped();
    std::string value;
    on_gui([&] {
        switch (which) {
            case Field::directory: value = utf8(controls_.entry_path->text()); break;
            case Field::file_keyword: value = utf8(controls_.entry_x->text()); break;
            case Field::find: value = utf8(controls_.entry_seek->text()); break;
            case Field::replacement: value = utf8(controls_.entry_replace->text()); break;
            case Field::locate: value = utf8(controls_.entry_xy->text()); break;
        }
    });
    return value;
}

int QtWindowState::filter_choice() const {
    throw_if_stopped();
    int id = -1;
    on_gui([&] { id = controls_.var_on->checkedId(); });
    return id < 0 ? 0 : id;  // -1: neither radio selected
}

std::string QtWindowState::replace_mode() const {
    throw_if_stopped();
    std::string mode;
    on_gui([&] { mode = utf8(controls_.get_combox->currentText()); });
    return mode;
}

void QtWindowState::set_pane_writable(bool writable) {
    if (on_gui_thread()) {
        flush();
        controls_.frame->set_writable(writable);
        return;
    }
    std::lock_guard lock(mutex_);
    if (abandoned_) return;
    pending_.set_writable(writable);
    schedule_flush();
}

void QtWindowState::write_pane(const std::function<void(ResultsPane&)>& now,
                               const std::function<void(PaneBatch<QString>&)>& later) {
    throw_if_stopped();
    if (on_gui_thread()) {
        flush();
        now(*controls_.frame);
        return;
    }
    std::lock_guard lock(mutex_);
    if (abandoned_) throw ActionStopped{};
    later(pending_);
    schedule_flush();
}

void QtWindowState::clear_pane() {
    write_pane([](ResultsPane& pane) { pane.clear(); },
               [](PaneBatch<QString>& pending) { pending.clear(); });
}

void QtWindowState::append_pane(std::string_view text) {
    if (text.empty()) return;
    const QString converted = qt_text(text);  // on the caller's thread, not the GUI's
    write_pane([&](ResultsPane& pane) { pane.append(converted); },
               [&](PaneBatch<QString>& pending) { pending.append(converted); });
}

void QtWindowState::underline_whole_pane() {
    write_pane([](ResultsPane& pane) { pane.underline_all(); },
               [](PaneBatch<QString>& pending) { pending.underline_whole_pane(); });
}

std::string QtWindowState::pane_text() const {
    throw_if_stopped();
    std::string text;
    on_gui([&] {
        flush();
        text = utf8(controls_.frame->text());
    });
    return text;
}

void QtWindowState::notice(std::string_view text) {
    throw_if_stopped();
    const QString message = qt_text(text);
    on_gui([&] {
        flush();  // the pane shows everything written before the notice
        notice_(message);
    });
}

}  // namespace kestrane
