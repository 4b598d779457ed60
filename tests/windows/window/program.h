#pragma once
// kestrane.exe started and driven from outside, as a user's clicks and keys reach it:
// its controls found by their identifiers, texts set and read through window messages,
// buttons and radios clicked, notices read and dismissed.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/layout/window_layout.h"
#include "common/wide_text.h"  // utf8_to_wide, for the texts the tests expect

namespace kestrane::test {

// Polls `test` until it holds or `limit` has passed; whether it held.
template <typename Test>
bool wait_for(std::chrono::milliseconds limit, Test test) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!test()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A notice's caption, message text, its buttons' count and whether it shows an icon.
struct Notice {
    std::wstring caption;
    std::wstring text;
    int buttons = 0;
    bool icon = false;
};

class Program {
public:
    // Starts it in `working_folder` (where record.txt goes) and waits until its window is
    // shown.
    explicit Program(const std::filesystem::path& working_folder);
    // Closes the window and waits for the program to end (ends it after 60 seconds).
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND window() const { return window_; }
    HWND control(layout::Part part) const;
    // From starting the process to its window being shown.
    std::chrono::milliseconds mapped_after() const { return mapped_after_; }

    std::wstring text(layout::Part part) const;
    void set_text(layout::Part part, const std::wstring& text) const;
    // A key typed into the control, as a character.
    void type(layout::Part part, wchar_t character) const;
    // A click, posted: the handler may show a modal box.
    void click(layout::Part part) const;
    // A click that shows no modal box, returning once its handler has run (an action has
    // then started).
    void press(layout::Part part) const;
    bool checked(layout::Part part) const;
    bool enabled(layout::Part part) const;
    bool read_only(layout::Part part) const;
    void select_mode(int index) const;
    // Every document below `folder` chosen: the directory field set, the filter off.
    void choose_every_document(const std::wstring& folder) const;
    // The texts to find and their replacements typed into their two fields.
    void set_replacement(const std::wstring& find, const std::wstring& replacement) const;
    std::wstring mode() const;
    // The pane's text, line feeds as line feeds.
    std::wstring pane() const;

    // The notice box the program shows, waited for up to `limit`; null if none came.
    HWND notice(std::chrono::milliseconds limit = std::chrono::seconds(60)) const;
    // The same, returned the moment the box is there (its texts may not be set yet).
    HWND shown_notice(std::chrono::milliseconds limit) const;
    // The folder chooser, waited for like a notice.
    HWND dialog(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    // Waits until no action runs (the action buttons enabled again).
    void wait_idle(std::chrono::milliseconds limit = std::chrono::seconds(120)) const;
    // Clicks the button and returns the notice its action ends with, read and dismissed,
    // once no action runs; an empty notice if none came.
    Notice run_to_notice(layout::Part button) const;
    // Presses the button of an action that ends without a notice and waits for its end.
    void run_quietly(layout::Part button) const;
    // Asks the window to close; true when the program has ended within `limit`.
    bool close(std::chrono::milliseconds limit);

    // The window's client area as a 24-bit BMP file.
    void screenshot(const std::filesystem::path& file) const;

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
    std::chrono::milliseconds mapped_after_{};
    bool ended_ = false;
};

Notice read_notice(HWND box);
// Clicks the box's one button.
void dismiss(HWND box);
// Waits until the box (or the chooser) is gone and the window has handled its answer.
void wait_closed(HWND box);

}  // namespace kestrane::test
