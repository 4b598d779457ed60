#pragma once
// The narrow view of the window that every action is written against. The Qt window,
// the tests and the bench tool each implement it, so they all run the same action code.
#include <string>
#include <string_view>

namespace kestrane {

// The five single-line fields of the window.
enum class Field {
    directory,     // entry_path
    file_keyword,  // entry_x
    find,          // entry_seek
    replacement,   // entry_replace
    locate,        // entry_xy
};

class WindowState {
public:
    virtual ~WindowState() = default;

    // Texts are UTF-8 throughout.
    virtual std::string field(Field which) const = 0;
    // var_on: 0 neither radio selected, 1 "是", 2 "否".
    virtual int filter_choice() const = 0;
    // The text of the selected entry of the replace mode list.
    virtual std::string replace_mode() const = 0;

    // The results pane.
    virtual void set_pane_writable(bool writable) = 0;
    virtual void clear_pane() = 0;                    // also drops every tag1 range
    virtual void append_pane(std::string_view text) = 0;
    virtual void underline_whole_pane() = 0;          // applies tag1 from start to end
    virtual std::string pane_text() const = 0;        // the content plus one line feed

    // A modal warning notice captioned "温馨提示"; returns once dismissed.
    virtual void notice(std::string_view text) = 0;
};

}  // namespace kestrane
