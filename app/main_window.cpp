#include "app/main_window.h"

#include <exception>
#include <iostream>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include "app/qt_window_state.h"
#include "app/results_pane.h"
#include "discovery/scan_action.h"
#include "locate/locate_action.h"
#include "record/save_action.h"
#include "replace/replace_action.h"

namespace kestrane {

MainWindow::MainWindow(automation::ApplicationFactory& word_processor)
    : controls_(build_controls(*this)),
      notice_([this](const QString& text) { show_warning_notice(this, text); }),
      chooser_([this] { return choose_directory(this); }),
      word_processor_(&word_processor) {
    setWindowTitle(QString::fromUtf8("Kestrane V1.0  -Tovin制作"));
    setFixedSize(kWindowWidth, kWindowHeight);

    connect(controls_.button, &QPushButton::clicked, this, &MainWindow::path);
    connect(controls_.var_on, &QButtonGroup::idClicked, this, &MainWindow::check_2);
    connect(controls_.button_x, &QPushButton::clicked, this, [this] { run(search); });
    connect(controls_.button_xk, &QPushButton::clicked, this, [this] { run(position); });
    connect(controls_.button_y, &QPushButton::clicked, this, [this] {
        run([this](WindowState& state) { replace(state, *word_processor_); });
    });
    connect(controls_.button_text, &QPushButton::clicked, this, [this] { run([](WindowState& state) { save(state); }); });
    connect(controls_.button_del, &QPushButton::clicked, this, &MainWindow::delete_);
}

void MainWindow::path() {
    // The field keeps its text while the chooser is open, then takes its result as given.
    controls_.entry_path->setText(chooser_());
}

void MainWindow::check_2() {
    if (controls_.var_on->checkedId() == 2) {
        controls_.entry_x->clear();
        controls_.entry_x->setReadOnly(true);
    } else {
        controls_.entry_x->setReadOnly(false);
    }
}

void MainWindow::delete_() {
    controls_.frame->set_writable(true);
    controls_.frame->clear();
    controls_.frame->set_writable(false);
}

void MainWindow::run(const std::function<void(WindowState&)>& action) {
    QtWindowState state(controls_, notice_);
    try {
        action(state);
    } catch (const std::exception& failure) {
        std::cerr << "kestrane: " << failure.what() << '\n';
    } catch (...) {
        std::cerr << "kestrane: unknown failure\n";
    }
    // Whatever happened, the pane is read-only again once the action is over.
    controls_.frame->set_writable(false);
}

}  // namespace kestrane
