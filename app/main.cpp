#include <QApplication>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "automation/engine/engine_application.h"
#include "automation/native_doc/native_doc_factory.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "common/process_setup.h"

int main(int argc, char** argv) {
    kestrane::prepare_process();
    kestrane::prepare_window_process();
    QApplication application(argc, argv);
    kestrane::prepare_window_application(application);
    // Replacement drives the built-in .docx engine, and for .doc files the native .doc
    // backend, which hands what it refuses to an office suite where one is installed.
    kestrane::engine::EngineFactory engine;
    kestrane::office::OfficeFactory office;
    kestrane::native_doc::NativeDocOptions legacy;
    legacy.fallback = office.installed() ? &office : nullptr;
    legacy.commit = engine.commit();  // .doc and .docx files made durable in the same groups
    kestrane::native_doc::NativeDocFactory native(legacy);
    kestrane::routing::RoutingFactory word_processor(engine, native);
    kestrane::MainWindow window(word_processor);
    window.show();
    return application.exec();
}
