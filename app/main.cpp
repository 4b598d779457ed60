#include <QApplication>

#include "app/fonts.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kestrane::install_font_substitutions();
    kestrane::MainWindow window;
    window.show();
    return application.exec();
}
