// The window's state called from threads other than the GUI thread, as the actions call
// it: writes arrive in order, reads see every write made before them, and a stop request
// ends the next call.
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/action_stopped.h"
#include "app/qt_window_state.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

class StateFromOtherThreads : public WindowTest {
protected:
    // Runs work on a thread of its own while this (the GUI) thread takes events.
    void on_thread(const std::function<void()>& work) {
        std::atomic<bool> done = false;
        std::exception_ptr failure;
        std::thread thread([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 30000));
        thread.join();
        if (failure) std::rethrow_exception(failure);
    }

    QtWindowState state{c(), [this](const QString& text) { notices << text; }};
};

TEST_F(StateFromOtherThreads, WritesArriveInOrderAndReadsSeeEveryWriteBeforeThem) {
    std::string seen;
    // Two threads one after the other, as when an action hands work to a thread of its own.
    on_thread([&] {
        state.set_pane_writable(true);
        state.append_pane("old\n");
        state.underline_whole_pane();
        state.clear_pane();  // takes what was waiting with it
        state.append_pane("count\n\n");
        state.append_pane("/a\n");
        state.underline_whole_pane();
    });
    on_thread([&] {
        state.append_pane("/b\n");
        state.underline_whole_pane();
        state.append_pane("plain");
        seen = state.pane_text();
        state.notice("done");
        state.append_pane(" after");
        state.set_pane_writable(false);
    });
    EXPECT_EQ(seen, "count\n\n/a\n/b\nplain\n");
    EXPECT_EQ(notices, QStringList{"done"});
    // The notice came after every write made before it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane().toPlainText().endsWith(" after"); }, 30000));
    EXPECT_EQ(split_by_underline(pane()).underlined, "count/a/b");
    EXPECT_EQ(split_by_underline(pane()).plain, "plain after");
    EXPECT_TRUE(pane().isReadOnly());
}

TEST_F(StateFromOtherThreads, FieldsAndChoicesAreThoseOfTheWindow) {
    c().entry_path->setText(QString::fromUtf8("/目录"));
    c().entry_x->setText("k");
    c().entry_seek->setText("f");
    c().entry_replace->setText("r");
    c().entry_xy->setText("l");
    c().radio_yes->click();
    c().get_combox->setCurrentIndex(4);
    on_thread([&] {
        EXPECT_EQ(state.field(Field::directory), "/目录");
        EXPECT_EQ(state.field(Field::file_keyword), "k");
        EXPECT_EQ(state.field(Field::find), "f");
        EXPECT_EQ(state.field(Field::replacement), "r");
        EXPECT_EQ(state.field(Field::locate), "l");
        EXPECT_EQ(state.filter_choice(), 1);
        EXPECT_EQ(state.replace_mode(), "替换页眉、页脚和正文");
    });
}

TEST_F(StateFromOtherThreads, AStopRequestEndsEveryCallButTheWritabilityOne) {
    state.request_stop();
    on_thread([&] {
        EXPECT_THROW(state.field(Field::find), ActionStopped);
        EXPECT_THROW(state.filter_choice(), ActionStopped);
        EXPECT_THROW(state.append_pane("x"), ActionStopped);
        EXPECT_THROW(state.underline_whole_pane(), ActionStopped);
        EXPECT_THROW(state.clear_pane(), ActionStopped);
        EXPECT_THROW(state.pane_text(), ActionStopped);
        EXPECT_THROW(state.notice("n"), ActionStopped);
        EXPECT_NO_THROW(state.set_pane_writable(false));  // actions make it while unwinding
    });
    EXPECT_TRUE(notices.isEmpty());
    state.allow_calls();
    on_thread([&] { state.append_pane("again"); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane().toPlainText() == "again"; }, 30000));
}

TEST_F(StateFromOtherThreads, AbandoningWakesACallWaitingForTheGuiThread) {
    std::atomic<bool> stopped = false;
    // This thread takes no events, so the read waits until the state is abandoned.
    std::thread reader([&] {
        try {
            state.field(Field::find);
        } catch (const ActionStopped&) {
            stopped = true;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.abandon();
    reader.join();
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace kestrane::test
