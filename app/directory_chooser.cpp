#include "app/directory_chooser.h"

#include <QFileDialog>

namespace kestrane {

QString choose_directory(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent);
}

}  // namespace kestrane
