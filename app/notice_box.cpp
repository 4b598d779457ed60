#include "app/notice_box.h"

#include <QMessageBox>

namespace kestrane {

std::unique_ptr<QMessageBox> make_notice_box(QWidget* parent, const QString& text) {
    return std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromUtf8("温馨提示"), text,
                                         QMessageBox::Ok, parent);
}

void show_warning_notice(QWidget* parent, const QString& text) { make_notice_box(parent, text)->exec(); }

}  // namespace kestrane
