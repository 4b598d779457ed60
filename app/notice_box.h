#pragma once
// Notices: modal warning boxes captioned "温馨提示" with one OK button. The window shows
// them through a NoticeSeam, so that tests can answer them without blocking.
#include <functional>
#include <memory>

#include <QString>

class QMessageBox;
class QWidget;

namespace kestrane {

// Shows one notice and returns once it is dismissed.
using NoticeSeam = std::function<void(const QString& text)>;

// The notice box for text, built but not shown.
std::unique_ptr<QMessageBox> make_notice_box(QWidget* parent, const QString& text);

// The real notice box, modal over parent.
void show_warning_notice(QWidget* parent, const QString& text);

}  // namespace kestrane
