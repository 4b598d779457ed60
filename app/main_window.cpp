#include "app/main_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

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
      word_processor_(&word_processor),
      state_(controls_, [this](const QString& text) { notice_(text); }),
      runner_(state_) {
    setWindowTitle(QString::fromUtf8("Kestrane V1.0  -Tovin制作"));
    setFixedSize(kWindowWidth, kWindowHeight);

    connect(controls_.button, &QPushButton::clicked, this, &MainWindow::path);
    connect(controls_.var_on, &QButtonGroup::idClicked, this, &MainWindow::check_2);
    connect(controls_.button_x, &QPushButton::clicked, this, [this] { run(search); });
    connect(controls_.button_xk, &QPushButton::clicked, this, [this] { run(position); });
    connect(controls_.button_y, &QPushButton::clicked, this, [this] {
        automation::ApplicationFactory* factory = word_processor_;
        run([factory](WindowState& state) { replace(state, *factory); });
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
    if (runner_.running()) return;
    set_busy(true);
    state_.allow_calls();
    runner_.start(action, [this] { action_ended(); });
}

void MainWindow::action_ended() {
    state_.flush();
    // Whatever happened, the pane is read-only again once the action is over.
    controls_.frame->set_writable(false);
    set_busy(false);
    if (action_ended_) action_ended_();
    if (close_requested_) {
        close_requested_ = false;
        close();
    }
}

void MainWindow::set_busy(bool busy) {
    for (QPushButton* button : {controls_.button_x, controls_.button_y, controls_.button_xk,
                                controls_.button_text, controls_.button_del}) {
        button->setEnabled(!busy);
    }
    controls_.frame->set_action_running(busy);
    if (busy) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (runner_.running()) {
        // The action ends at its next call on the window, after the document in hand;
        // the window closes once it has ended.
        close_requested_ = true;
        state_.request_stop();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace kestrane
