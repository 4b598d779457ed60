#pragma once
// The real main window with its dialogs answered in place: notices are recorded, the
// directory chooser gives whatever the test has set.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QString>
#include <QStringList>
#include <QTest>

#include "app/main_window.h"
#include "automation/engine/engine_application.h"
#include "app/results_pane.h"

namespace kestrane::test {

// Lets the window take its events until the action it runs has ended (false if it has not
// after a generous while).
inline bool wait_for_action_end(const MainWindow& window) {
    return QTest::qWaitFor([&] { return !window.action_running(); }, 60000);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        window.set_notice([this](const QString& text) { notices << text; });
        window.set_chooser([this] {
            field_while_choosing = c().entry_path->text();
            return chosen;
        });
    }

    const Controls& c() const { return window.controls(); }
    // Clicks a button that starts an action and waits for the action's end.
    void click(QAbstractButton* button) {
        button->click();
        ASSERT_TRUE(wait_for_action_end(window)) << button->objectName().toStdString();
    }
    QPlainTextEdit& pane() const { return c().frame->text_area(); }

    engine::EngineFactory word_processor;
    MainWindow window{word_processor};
    QStringList notices;
    QString chosen;                // what the chooser gives when it closes
    QString field_while_choosing;  // the directory field seen while the chooser was open
};

// The pane's characters, split by whether they carry the underline (line feeds left out).
struct UnderlineSplit {
    QString underlined;
    QString plain;
};

inline UnderlineSplit split_by_underline(const QPlainTextEdit& pane) {
    UnderlineSplit split;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            (fragment.charFormat().fontUnderline() ? split.underlined : split.plain) += fragment.text();
        }
    }
    return split;
}

}  // namespace kestrane::test
