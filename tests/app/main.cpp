// One application object for every window test; the window is drawn offscreen unless a
// platform was chosen, so the tests need no display.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    kestrane::install_font_substitutions();
    return RUN_ALL_TESTS();
}
