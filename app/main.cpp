#include <QApplication>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "automation/engine/engine_application.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "common/process_setup.h"

int main(int argc, char** argv) {
    kestrane::prepare_process();
    kestrane::prepare_window_process();
    QApplication application(argc, argv);
    kestrane::prepare_window_application(application);
    // Replacement drives the built-in .docx engine, and an office suite for .doc files.
    kestrane::engine::EngineFactory engine;
    kestrane::office::OfficeFactory office;
    kestrane::routing::RoutingFactory word_processor(engine, office);
    kestrane::MainWindow window(word_processor);
    window.show();
    return application.exec();
}
