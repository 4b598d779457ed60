// One application object for every window test, set up as the program sets up its own;
// the window is drawn offscreen unless a platform was chosen, so the tests need no display.
// With --print-layout it prints the window's layout instead (see layout_dump.h), for the
// test that compares the layouts under several locales.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextStream>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "automation/engine/engine_application.h"
#include "layout_dump.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // A locale the tests are asked to run under must exist, or they would quietly run
    // under the C locale instead. (Listing the tests needs none.)
    if (!GTEST_FLAG_GET(list_tests) && !std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "the locale named by LC_ALL, LC_* or LANG is not installed\n");
        return EXIT_FAILURE;
    }
    // Listing the tests (which the build does) needs no application, nor the runtime
    // folder Qt would make for one.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    kestrane::prepare_window_process();
    QApplication application(argc, argv);
    kestrane::prepare_window_application(application);
    if (argc == 2 && std::string_view(argv[1]) == "--print-layout") {
        kestrane::engine::EngineFactory word_processor;
        kestrane::MainWindow window(word_processor);
        QTextStream(stdout) << kestrane::test::layout_of(window);
        return EXIT_SUCCESS;
    }
    return RUN_ALL_TESTS();
}
