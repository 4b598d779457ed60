#pragma once
// The program's only window on Windows: its controls placed by the window's layout, the
// handlers that only touch the window (`path`, `check_2`, `delete_`) and the buttons
// wired to the actions.
//
// An action runs on a thread of its own while the window stays live: the buttons that
// start actions or clear the pane are disabled and the window shows a busy cursor until
// it ends. Closing the window while an action runs lets the document in hand finish,
// ends the action there and then closes the window.
#include <windows.h>

#include <functional>
#include <memory>
#include <thread>

namespace kestrane {
class WindowState;
namespace automation { class ApplicationFactory; }
}  // namespace kestrane

namespace kestrane::win32 {

class Fonts;
class Pane;
class Win32WindowState;

class MainWindow {
public:
    // "内容替换" drives the word processor this factory creates; it must outlive the window.
    explicit MainWindow(automation::ApplicationFactory& word_processor);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and its controls and shows it.
    void show(int how);
    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void create_controls();
    // Fonts, measures and places at the window's DPI; sizes the window to its client area.
    void place(int dpi, const RECT* suggested);
    void command(int id, int code);

    void path();     // "目录选择": the chooser's result into the directory field
    void check_2();  // either radio: "否" empties and locks the keyword field
    void delete_();  // "清屏操作": empties the pane

    // Starts one action over this window, unless one runs; a failure ends only that action.
    void run(std::function<void(WindowState&)> action);
    void action_ended();
    void set_busy(bool busy);

    automation::ApplicationFactory& word_processor_;
    HWND window_ = nullptr;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Pane> pane_;
    std::unique_ptr<Win32WindowState> state_;
    std::thread action_;
    bool running_ = false;
    bool close_requested_ = false;
};

}  // namespace kestrane::win32
