// The window stays live while an action works: the action runs on its own thread, the
// pane shows each line as its document finishes, the buttons rest until the end, and
// closing the window mid-batch ends the batch between two documents.
#include <chrono>
#include <stdexcept>
#include <thread>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "gated_word_processor.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

using Strings = std::vector<std::string>;

const QString kDone = QString::fromUtf8("文档已经替换完成^_^");

class LiveWindow : public WindowTest {
protected:
    LiveWindow() : gated(word_processor, gate) {
        root = QString::fromStdString(tmp.path().string());
        window.set_word_processor(gated);
        window.show();
    }

    // Three documents, one per directory, so the list order is fixed.
    void three_documents() {
        for (const char* name : {"a.docx", "b/b.docx", "b/c/c.docx"})
            write_docx(tmp.path() / name, {para("旧文本"), {}, {}, {}});
    }
    void fill_replace() {
        chosen = root;
        c().button->click();
        c().radio_no->click();
        c().entry_seek->setText(QString::fromUtf8("旧"));
        c().entry_replace->setText(QString::fromUtf8("新"));
        c().get_combox->setCurrentText(QString::fromUtf8("替换正文"));
    }
    bool wait_for_arrivals(int n) {
        return QTest::qWaitFor([&] { return gate.arrived() == n; }, 30000);
    }
    bool wait_for_pane(const QString& text) {
        return QTest::qWaitFor([&] { return pane().toPlainText() == text; }, 30000);
    }
    std::vector<QPushButton*> action_buttons() const {
        return {c().button_x, c().button_y, c().button_xk, c().button_text, c().button_del};
    }

    TempDir tmp;
    QString root;
    OpenGate gate;
    GatedFactory gated;
};

TEST_F(LiveWindow, WhileABatchRunsTheWindowTakesEventsShowsEachLineAndItsButtonsRest) {
    three_documents();
    fill_replace();
    const QString heading = QString::fromUtf8("下列是已替换完成文档情况：\n\n");
    int ended = 0;
    window.set_action_ended([&] { ++ended; });
    c().button_y->click();
    ASSERT_TRUE(wait_for_arrivals(1));  // the first document is being opened

    // The click has returned and the GUI thread goes on taking events.
    bool timer_fired = false;
    QTimer::singleShot(0, &window, [&] { timer_fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer_fired; }, 5000));
    EXPECT_FALSE(window.grab().isNull());
    EXPECT_TRUE(window.action_running());
    for (QPushButton* b : action_buttons()) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(c().button->isEnabled());
    EXPECT_EQ(window.cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(wait_for_pane(heading));
    // The pane takes no typing while the action writes into it.
    EXPECT_TRUE(pane().isReadOnly());

    gate.allow(1);
    ASSERT_TRUE(wait_for_arrivals(2));
    EXPECT_TRUE(wait_for_pane(heading + root + "/a.docx\n")) << pane().toPlainText().toStdString();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(ended, 0);

    gate.allow(2);
    ASSERT_TRUE(wait_for_action_end(window));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(pane().toPlainText(), heading + root + "/a.docx\n" + root + "/b/b.docx\n" + root + "/b/c/c.docx\n");
    EXPECT_EQ(notices, QStringList{kDone});
    for (QPushButton* b : action_buttons()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_NE(window.cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(pane().isReadOnly());
}

TEST_F(LiveWindow, ClosingMidBatchFinishesTheDocumentInHandThenStopsAndCloses) {
    three_documents();
    const std::string untouched = read_file(tmp.path() / "b/c/c.docx");
    fill_replace();
    c().button_y->click();
    ASSERT_TRUE(wait_for_arrivals(1));
    gate.allow(1);
    ASSERT_TRUE(wait_for_arrivals(2));  // the second document is in hand

    EXPECT_FALSE(window.close());  // refused for now: the batch stops first
    EXPECT_TRUE(window.isVisible());
    gate.allow(2);
    ASSERT_TRUE(wait_for_action_end(window));

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(gate.arrived(), 2);  // the third document was never opened
    EXPECT_EQ(story_texts(tmp.path() / "a.docx", "word/document.xml"), Strings{"新文本"});
    EXPECT_EQ(story_texts(tmp.path() / "b/b.docx", "word/document.xml"), Strings{"新文本"});
    EXPECT_EQ(read_file(tmp.path() / "b/c/c.docx"), untouched);
    EXPECT_TRUE(notices.isEmpty());  // no completion notice for a window going away
    EXPECT_TRUE(gated.quit);
    EXPECT_TRUE(gated.instance.expired());
    EXPECT_TRUE(pane().isReadOnly());
}

TEST_F(LiveWindow, AWindowDestroyedMidBatchWaitsForTheDocumentInHand) {
    three_documents();
    const std::string second = read_file(tmp.path() / "b/b.docx");
    const std::string third = read_file(tmp.path() / "b/c/c.docx");
    std::thread releaser;
    {
        MainWindow doomed(gated);
        doomed.set_notice([&](const QString& text) { notices << text; });
        doomed.set_chooser([&] { return root; });
        doomed.controls().button->click();
        doomed.controls().radio_no->click();
        doomed.controls().entry_seek->setText(QString::fromUtf8("旧"));
        doomed.controls().entry_replace->setText(QString::fromUtf8("新"));
        doomed.controls().button_y->click();
        ASSERT_TRUE(wait_for_arrivals(1));
        // The first document goes on while the window is being destroyed; should the
        // batch reach the second one before, that one is let through a while later.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            gate.allow(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            gate.allow(1);
        });
    }
    releaser.join();
    EXPECT_LE(gate.arrived(), 2);
    EXPECT_EQ(story_texts(tmp.path() / "a.docx", "word/document.xml"), Strings{"新文本"});
    if (gate.arrived() == 2) {
        EXPECT_EQ(story_texts(tmp.path() / "b/b.docx", "word/document.xml"), Strings{"新文本"});
    } else {
        EXPECT_EQ(read_file(tmp.path() / "b/b.docx"), second);
    }
    EXPECT_EQ(read_file(tmp.path() / "b/c/c.docx"), third);
    EXPECT_TRUE(gated.instance.expired());
    EXPECT_TRUE(notices.isEmpty());
}

// A word processor that cannot even be made, with a failure that is no automation error.
class BrokenFactory : public automation::ApplicationFactory {
public:
    std::shared_ptr<automation::Application> create(std::string_view) override {
        throw std::runtime_error("out of order");
    }
};

TEST_F(LiveWindow, AFailureGoesToStandardErrorAndLeavesTheWindowUsable) {
    three_documents();
    BrokenFactory broken;
    window.set_word_processor(broken);
    fill_replace();
    ::testing::internal::CaptureStderr();
    click(c().button_y);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kestrane: out of order\n");
    EXPECT_TRUE(pane().isReadOnly());
    for (QPushButton* b : action_buttons()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    click(c().button_x);  // the next action runs as usual
    EXPECT_TRUE(pane().toPlainText().startsWith(QString::fromUtf8("word文件一共有3个")));
}

TEST_F(LiveWindow, PaneFollowsTheLastLine) {
    for (int i = 0; i < 120; ++i) tmp.write("d" + std::to_string(i) + "/doc.docx");
    chosen = root;
    c().button->click();
    c().radio_no->click();
    click(c().button_x);
    QCoreApplication::processEvents();
    QScrollBar* bar = pane().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(c().frame->scroll_bar().value(), c().frame->scroll_bar().maximum());
    // The last path line stands inside the view.
    QTextCursor last(pane().document()->lastBlock().previous());
    EXPECT_TRUE(pane().viewport()->rect().contains(pane().cursorRect(last)));
}

}  // namespace
}  // namespace kestrane::test
