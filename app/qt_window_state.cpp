#include "app/qt_window_state.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

#include "app/results_pane.h"
#include "app/window_controls.h"

namespace kestrane {
namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string QtWindowState::field(Field which) const {
    switch (which) {
        case Field::directory: return utf8(controls_.entry_path->text());
        case Field::file_keyword: return utf8(controls_.entry_x->text());
        case Field::find: return utf8(controls_.entry_seek->text());
        case Field::replacement: return utf8(controls_.entry_replace->text());
        case Field::locate: return utf8(controls_.entry_xy->text());
    }
    return {};
}

int QtWindowState::filter_choice() const {
    int id = controls_.var_on->checkedId();
    return id < 0 ? 0 : id;  // -1: neither radio selected
}

std::string QtWindowState::replace_mode() const { return utf8(controls_.get_combox->currentText()); }

void QtWindowState::set_pane_writable(bool writable) { controls_.frame->set_writable(writable); }

void QtWindowState::clear_pane() { controls_.frame->clear(); }

void QtWindowState::append_pane(std::string_view text) { controls_.frame->append(qt_text(text)); }

void QtWindowState::underline_whole_pane() { controls_.frame->underline_all(); }

std::string QtWindowState::pane_text() const { return utf8(controls_.frame->text()); }

void QtWindowState::notice(std::string_view text) { notice_(qt_text(text)); }

}  // namespace kestrane
