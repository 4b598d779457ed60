#pragma once
// The bench tool's window: the inputs of a PlainWindow, and a pane that passes its text
// straight to standard output (with --print) instead of keeping it, so that the memory
// the bench reports is the action's own and not the growing listing. Every bench action
// empties the pane before it writes and never reads it back.
#include <cstdio>
#include <stdexcept>

#include "common/plain_window.h"

namespace kestrane::bench {

class StreamingWindow : public WindowState {
public:
    StreamingWindow(PlainWindow& inputs, std::FILE* out) : inputs_(inputs), out_(out) {}

    std::string field(Field which) const override { return inputs_.field(which); }
    int filter_choice() const override { return inputs_.filter_choice(); }
    std::string replace_mode() const override { return inputs_.replace_mode(); }
    void set_pane_writable(bool) override {}
    void clear_pane() override {
        if (written_) throw std::logic_error("the bench pane cannot take back text it has printed");
    }
    void append_pane(std::string_view text) override {
        written_ = written_ || !text.empty();
        if (out_) std::fwrite(text.data(), 1, text.size(), out_);
    }
    void underline_whole_pane() override {}
    std::string pane_text() const override {
        throw std::logic_error("the bench pane keeps no text to read back");
    }
    void notice(std::string_view text) override { inputs_.notice(text); }

private:
    PlainWindow& inputs_;
    std::FILE* out_;
    bool written_ = false;
};

}  // namespace kestrane::bench
