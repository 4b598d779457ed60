// The handlers that only touch the window: check_2, path and delete_.
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/qt_window_state.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

using Handlers = WindowTest;

// Clicking "是" again while it is already checked must not touch the field's text.
TEST_F(Handlers, NoEmptiesAndLocksTheKeywordYesUnlocksItStillEmpty) {
    c().radio_yes->click();
    c().entry_x->setText("abc");
    c().radio_yes->click();  // clicked again while selected: the text stays
    EXPECT_EQ(c().entry_x->text(), "abc");
    EXPECT_FALSE(c().entry_x->isReadOnly());

    c().radio_no->click();
    EXPECT_EQ(c().var_on->checkedId(), 2);
    EXPECT_TRUE(c().entry_x->text().isEmpty());
    EXPECT_TRUE(c().entry_x->isReadOnly());

    // setText still works on a read-only QLineEdit, because read-only only blocks the user's
    // typing. This lets the test show that "否" clears the field again.
    c().entry_x->setText("x");  // even so, clicking "否" again empties it
    c().radio_no->click();
    EXPECT_TRUE(c().entry_x->text().isEmpty());

    c().radio_yes->click();
    EXPECT_EQ(c().var_on->checkedId(), 1);
    EXPECT_FALSE(c().entry_x->isReadOnly());
    EXPECT_TRUE(c().entry_x->text().isEmpty());
}

// The chooser records the field's text before it returns, so the first click sees an empty field
// and the second sees the path given by the first.
TEST_F(Handlers, ChooserResultGoesIntoTheDirectoryFieldAndCancelEmptiesIt) {
    chosen = QString::fromUtf8("/data/文档 dir/");
    c().button->click();
    EXPECT_EQ(c().entry_path->text(), chosen);
    EXPECT_TRUE(field_while_choosing.isEmpty());

    // An empty result stands for a cancelled chooser: the field is emptied and no notice is
    // raised.
    chosen.clear();  // cancelled
    c().button->click();
    EXPECT_EQ(field_while_choosing, QString::fromUtf8("/data/文档 dir/"));
    EXPECT_TRUE(c().entry_path->text().isEmpty());
    EXPECT_TRUE(notices.isEmpty());
}

// The pane is made writable only while appending, as the actions do. Clearing must leave the
// state's text at "\n", whether it started empty or held one line.
TEST_F(Handlers, ClearingEmptiesThePaneSilentlyAndLeavesItReadOnly) {
    QtWindowState state(c(), [](const QString&) {});
    for (const char* before : {"", "line\n"}) {
        state.set_pane_writable(true);
        state.append_pane(before);
        state.set_pane_writable(false);
        c().button_del->click();
        EXPECT_EQ(state.pane_text(), "\n");
        EXPECT_TRUE(pane().isReadOnly());
        EXPECT_TRUE(notices.isEmpty());
    }
}

}  // namespace
}  // namespace kestrane::test
