#pragma once
// The start-up steps of every program that shows the window: the program itself, the
// window tests and the window bench.
class QApplication;

namespace kestrane {

// Before the application object is made.
void prepare_window_process();

// Once the application object exists, before the window is built: the CJK interface face,
// Qt's Chinese texts (a missing translation is reported on standard error; the window
// then works with Qt's English button texts) and the Chinese locale for Qt's dialogs.
void prepare_window_application(QApplication& application);

}  // namespace kestrane
