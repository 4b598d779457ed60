#pragma once
// An in-memory window state, for the tests and the bench tool.
#include <string>
#include <vector>

#include "common/window_state.h"

namespace kestrane {

class PlainWindow : public WindowState {
public:
    std::string directory, file_keyword, find, replacement, locate;
    int filter = 0;
    std::string mode = "替换正文";

    std::string pane;                 // content, without the extra line feed
    bool pane_writable = false;
    std::size_t underlined_end = 0;   // tag1 covers [0, underlined_end) of pane
    std::vector<std::string> notices;

    std::string field(Field which) const override;
    int filter_choice() const override { return filter; }
    std::string replace_mode() const override { return mode; }
    void set_pane_writable(bool writable) override { pane_writable = writable; }
    void clear_pane() override;
    void append_pane(std::string_view text) override;
    void underline_whole_pane() override { underlined_end = pane.size(); }
    std::string pane_text() const override { return pane + "\n"; }
    void notice(std::string_view text) override { notices.emplace_back(text); }
};

}  // namespace kestrane
