// kestrane-window-bench: runs one action through the real window (offscreen unless a
// platform is chosen), with its inputs filled in as a user would, and reports how long
// the window took from the click to the end of the action, the pane's last line in place.
// Its arguments follow kestrane-bench's, so the two can be run side by side.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/results_pane.h"
#include "automation/engine/engine_application.h"
#include "common/process_setup.h"
#include "discovery/file_lists.h"

namespace {

constexpr const char* kUsage =
    "usage: kestrane-window-bench scan DIR [--keyword K]\n"
    "       kestrane-window-bench locate DIR --keywords FIELD [--keyword K]\n"
    "       kestrane-window-bench replace DIR --find F --replace R --mode MODE [--keyword K]\n";

struct Request {
    std::string command;
    std::string directory;
    std::map<std::string, std::string> values;  // --name value
};

bool parse(int argc, char** argv, Request& out) {
    if (argc < 3) return false;
    out.command = argv[1];
    out.directory = argv[2];
    for (int i = 3; i < argc; i += 2) {
        std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        out.values[name.substr(2)] = argv[i + 1];
    }
    auto has = [&](const char* name) { return out.values.count(name) > 0; };
    std::size_t known = has("keyword");
    if (out.command == "scan") return out.values.size() == known;
    if (out.command == "locate") return has("keywords") && out.values.size() == known + 1;
    if (out.command == "replace")
        return has("find") && has("replace") && has("mode") && out.values.size() == known + 3;
    return false;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

int main(int argc, char** argv) {
    kestrane::prepare_process();
    Request request;
    if (!parse(argc, argv, request)) {
        std::cerr << kUsage;
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kestrane::prepare_window_process();
    QApplication application(argc, argv);
    kestrane::prepare_window_application(application);

    kestrane::engine::EngineFactory word_processor;
    kestrane::MainWindow window(word_processor);
    QStringList notices;
    window.set_notice([&](const QString& text) { notices << text; });
    window.set_chooser([&] { return q(request.directory); });
    const kestrane::Controls& c = window.controls();
    window.show();

    // The inputs, as a user gives them.
    c.button->click();
    const bool filtered = request.values.count("keyword") > 0;
    (filtered ? c.radio_yes : c.radio_no)->click();
    if (filtered) c.entry_x->setText(q(request.values.at("keyword")));
    QPushButton* start = c.button_x;
    if (request.command == "locate") {
        c.entry_xy->setText(q(request.values.at("keywords")));
        start = c.button_xk;
    } else if (request.command == "replace") {
        c.entry_seek->setText(q(request.values.at("find")));
        c.entry_replace->setText(q(request.values.at("replace")));
        const int mode = c.get_combox->findText(q(request.values.at("mode")));
        if (mode < 0) {
            std::cerr << "MODE is one of: 替换页眉 替换页脚 替换正文 替换页眉和页脚 替换页眉、页脚和正文\n";
            return 2;
        }
        c.get_combox->setCurrentIndex(mode);
        start = c.button_y;
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point began;
    double seconds = 0;
    window.set_action_ended([&] {
        seconds = std::chrono::duration<double>(Clock::now() - began).count();
        application.quit();
    });
    QTimer::singleShot(0, [&] {
        began = Clock::now();
        start->click();
    });
    application.exec();

    for (const QString& notice : notices) std::cerr << "notice: " << notice.toStdString() << "\n";
    const int documents = filtered ? kestrane::total : kestrane::totals;
    std::fprintf(stderr, "documents %d, seconds %.3f, documents/s %.0f, pane lines %d\n", documents,
                 seconds, seconds > 0 ? documents / seconds : 0.0,
                 c.frame->text_area().document()->blockCount());
    return 0;
}
