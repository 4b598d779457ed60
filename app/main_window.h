#pragma once
// The program's only window: its controls, the handlers that only touch the window
// (`path`, `check_2`, `delete_`) and the buttons wired to the actions.
#include <functional>

#include <QWidget>

#include "app/directory_chooser.h"
#include "app/notice_box.h"
#include "app/window_controls.h"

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

private:
    // Runs one action over this window; a failure ends only that action.
    void run(const std::function<void(WindowState&)>& action);

    Controls controls_;
    NoticeSeam notice_;
    DirectoryChooser chooser_;
    automation::ApplicationFactory* word_processor_;
};

}  // namespace kestrane
