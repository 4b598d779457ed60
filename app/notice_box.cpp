#include "app/notice_box.h"

#include <QMessageBox>

namespace kestrane {

void show_warning_notice(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8("温馨提示"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace kestrane
