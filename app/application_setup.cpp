#include "app/application_setup.h"

#include <iostream>

#include <QApplication>
#include <QLocale>

#include "app/fonts.h"
#include "app/translations.h"

namespace kestrane {

void prepare_window_process() { match_faces_for_chinese(); }

void prepare_window_application(QApplication& application) {
    install_font_substitutions();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (!install_chinese_translations(application))
        std::cerr << "kestrane: Qt's Chinese translation (qtbase_zh_CN.qm) is not installed\n";
}

}  // namespace kestrane
