#pragma once
// The program's only window: its controls, the handlers that only touch the window
// (`path`, `check_2`, `delete_`) and the buttons wired to the actions.
//
// An action runs on a thread of its own while the window stays live: the buttons that
// start actions or clear the pane are disabled and the window shows a busy cursor until
// it ends. Closing the window while an action runs lets the document in hand finish,
// ends the action there and then closes the window.
#include <functional>

#include <QWidget>

#include "app/action_runner.h"
#include "app/directory_chooser.h"
#include "app/notice_box.h"
#include "app/qt_window_state.h"
#include "app/window_controls.h"

class QPushButton;

namespace kestrane {

class WindowState;
namespace automation { class ApplicationFactory; }

class MainWindow : public QWidget {
public:
    // "内容替换" drives the word processor this factory creates; it must outlive the window.
    explicit MainWindow(automation::ApplicationFactory& word_processor);

    const Controls& controls() const { return controls_; }

    // Seams for the modal dialogs; by default the real notice box and directory dialog.
    void set_notice(NoticeSeam notice) { notice_ = std::move(notice); }
    void set_chooser(DirectoryChooser chooser) { chooser_ = std::move(chooser); }
    // Another word processor for "内容替换" (tests use a recording one).
    void set_word_processor(automation::ApplicationFactory& factory) { word_processor_ = &factory; }

    void path();     // "目录选择": the chooser's result into the directory field
    void check_2();  // either radio: "否" empties and locks the keyword field
    void delete_();  // "清屏操作": empties the pane

    // Whether an action is running; it has ended, and the window is usable again, once
    // this is false.
    bool action_running() const { return runner_.running(); }
    // Called on the GUI thread after each action has ended, the window usable again.
    void set_action_ended(std::function<void()> ended) { action_ended_ = std::move(ended); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Starts one action over this window; a failure ends only that action.
    void run(const std::function<void(WindowState&)>& action);
    void action_ended();
    void set_busy(bool busy);

    Controls controls_;
    NoticeSeam notice_;
    DirectoryChooser chooser_;
    automation::ApplicationFactory* word_processor_;
    QtWindowState state_;
    ActionRunner runner_;        // after state_, which it uses until it is gone
    bool close_requested_ = false;
    std::function<void()> action_ended_;
};

}  // namespace kestrane
