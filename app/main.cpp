#include <QApplication>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "automation/engine/engine_application.h"
#include "common/process_setup.h"

int main(int argc, char** argv) {
    kestrane::prepare_process();
    kestrane::prepare_window_process();
    QApplication application(argc, argv);
    kestrane::prepare_window_application(application);
    // The built-in .docx engine is the word processor that replacement drives.
    kestrane::engine::EngineFactory word_processor;
    kestrane::MainWindow window(word_processor);
    window.show();
    return application.exec();
}
