#pragma once
// The actions' view of the real window: reads its fields and choices, writes its pane,
// shows notices through the window's notice seam.
#include "app/notice_box.h"
#include "common/window_state.h"

namespace kestrane {

struct Controls;

class QtWindowState : public WindowState {
public:
    QtWindowState(const Controls& controls, const NoticeSeam& notice)
        : controls_(controls), notice_(notice) {}

    std::string field(Field which) const override;
    int filter_choice() const override;
    std::string replace_mode() const override;
    void set_pane_writable(bool writable) override;
    void clear_pane() override;
    void append_pane(std::string_view text) override;
    void underline_whole_pane() override;
    std::string pane_text() const override;
    void notice(std::string_view text) override;

private:
    const Controls& controls_;
    const NoticeSeam& notice_;
};

}  // namespace kestrane
