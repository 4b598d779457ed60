// The results pane's rules: appending, reading back, `tag1`, clearing, read-only use.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QImage>

#include "app/qt_window_state.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

class Pane : public WindowTest {
protected:
    Pane() : state(c(), [](const QString&) {}) { window.show(); }

    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(&pane(), &press);
    }

    QtWindowState state;
};

TEST_F(Pane, ReadsAsItsContentPlusOneLineFeed) {
    EXPECT_EQ(state.pane_text(), "\n");
    state.set_pane_writable(true);
    state.append_pane("a\n\nb c\u00a0d");  // the no-break space stays what it is
    EXPECT_EQ(state.pane_text(), "a\n\nb c\u00a0d\n");
    state.append_pane("\n");
    EXPECT_EQ(state.pane_text(), "a\n\nb c\u00a0d\n\n");
}

TEST_F(Pane, WritesAppendAtTheEndWhereverTheCursorIs) {
    state.set_pane_writable(true);
    state.append_pane("first\n");
    QTextCursor start = pane().textCursor();
    start.movePosition(QTextCursor::Start);
    pane().setTextCursor(start);
    state.append_pane("second\n");
    EXPECT_EQ(state.pane_text(), "first\nsecond\n\n");
}

TEST_F(Pane, Tag1UnderlinesTheWholeTextAndLaterWritesArePlain) {
    state.set_pane_writable(true);
    state.append_pane("count\n\n");
    state.append_pane("/a.docx\n");
    state.underline_whole_pane();
    state.append_pane("/b.docx\n");
    state.underline_whole_pane();
    EXPECT_EQ(split_by_underline(pane()).underlined, "count/a.docx/b.docx");
    EXPECT_EQ(split_by_underline(pane()).plain, "");

    state.append_pane("after");
    EXPECT_EQ(split_by_underline(pane()).underlined, "count/a.docx/b.docx");
    EXPECT_EQ(split_by_underline(pane()).plain, "after");
}

TEST_F(Pane, ClearingDropsTheTextAndEveryUnderlinedRange) {
    state.set_pane_writable(true);
    state.append_pane("old line\n");
    state.underline_whole_pane();
    state.clear_pane();
    EXPECT_EQ(state.pane_text(), "\n");
    state.append_pane("new");
    EXPECT_EQ(split_by_underline(pane()).underlined, "");
    EXPECT_EQ(split_by_underline(pane()).plain, "new");
    state.underline_whole_pane();  // the tag is still there to apply
    EXPECT_EQ(split_by_underline(pane()).underlined, "new");
}

TEST_F(Pane, ReadOnlyPaneTakesNoTypingButSelectsAndCopies) {
    state.set_pane_writable(true);
    state.append_pane("keep me");
    state.set_pane_writable(false);
    pane().setFocus();
    key(Qt::Key_End);
    key(Qt::Key_X, Qt::NoModifier, "x");
    key(Qt::Key_Backspace);
    EXPECT_EQ(state.pane_text(), "keep me\n");

    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pane().textCursor().selectedText(), "keep me");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep me");

    state.set_pane_writable(true);  // while an action runs, it is writable
    EXPECT_FALSE(pane().isReadOnly());
    state.set_pane_writable(false);
    EXPECT_TRUE(pane().isReadOnly());
}

// Whether the focused pane's view draws anything but its background: an empty pane shows
// nothing but its text cursor, if it has one.
bool draws_a_cursor(QPlainTextEdit& pane) {
    pane.setFocus();
    QCoreApplication::processEvents();
    const QImage view = pane.viewport()->grab().toImage();
    const QRgb background = view.pixel(view.width() - 1, view.height() - 1);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (view.pixel(x, y) != background) return true;
    return false;
}

TEST_F(Pane, ReadOnlyPaneShowsNoTextCursor) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(draws_a_cursor(pane()));
    state.set_pane_writable(true);  // the check sees a cursor where one is drawn
    EXPECT_TRUE(draws_a_cursor(pane()));
    state.set_pane_writable(false);
    EXPECT_FALSE(draws_a_cursor(pane()));
}

}  // namespace
}  // namespace kestrane::test
