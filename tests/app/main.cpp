// One application object for every window test, set up as the program sets up its own;
// the window is drawn offscreen unless a platform was chosen, so the tests need no display.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <QApplication>

#include "app/application_setup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // A locale the tests are asked to run under must exist, or they would quietly run
    // under the C locale instead. (Listing the tests needs none.)
    if (!GTEST_FLAG_GET(list_tests) && !std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "the locale named by LC_ALL, LC_* or LANG is not installed\n");
        return EXIT_FAILURE;
    }
    kestrane::prepare_window_process();
    QApplication application(argc, argv);
    kestrane::prepare_window_application(application);
    return RUN_ALL_TESTS();
}
