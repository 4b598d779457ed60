// The window as it stands after start-up: caption, size, texts, fonts, start values.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/captioned_group.h"
#include "app/fonts.h"
#include "app/qt_window_state.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

// The Chinese literals are UTF-8 bytes and must be converted with fromUtf8 to compare as QStrings.
QString u(const char* text) { return QString::fromUtf8(text); }

using StartState = WindowTest;

// Minimum and maximum equal to the size keep the window from being resized.
TEST_F(StartState, CaptionAndAFixedClientAreaOf1080By700) {
    EXPECT_EQ(window.windowTitle(), u("Kestrane V1.0  -Tovin制作"));
    EXPECT_EQ(window.size(), QSize(1080, 700));
    EXPECT_EQ(window.minimumSize(), QSize(1080, 700));
    EXPECT_EQ(window.maximumSize(), QSize(1080, 700));
}

// With neither radio checked, filter_choice is 0, distinct from the button ids 1 and 2.
TEST_F(StartState, InputsStartEmptyWithNoFilterChosenAndTheBodyMode) {
    QtWindowState state(c(), [](const QString&) {});
    EXPECT_FALSE(c().radio_yes->isChecked());
    EXPECT_FALSE(c().radio_no->isChecked());
    EXPECT_EQ(state.filter_choice(), 0);
    EXPECT_TRUE(c().entry_x->text().isEmpty());
    EXPECT_FALSE(c().entry_x->isReadOnly());
    EXPECT_TRUE(c().entry_path->isReadOnly());
    EXPECT_TRUE(c().entry_path->text().isEmpty());
    EXPECT_EQ(state.replace_mode(), "替换正文");
    EXPECT_FALSE(c().get_combox->isEditable());
    EXPECT_EQ(pane().toPlainText(), QString());
    EXPECT_TRUE(pane().isReadOnly());
    // The state reads the empty pane as "\n" while toPlainText is empty, so a text read through
    // the state ends in a line feed.
    EXPECT_EQ(state.pane_text(), "\n");
}

TEST_F(StartState, ModeListHoldsTheFiveEntriesInOrder) {
    QStringList entries;
    for (int i = 0; i < c().get_combox->count(); ++i) entries << c().get_combox->itemText(i);
    EXPECT_EQ(entries, (QStringList{u("替换页眉"), u("替换页脚"), u("替换正文"), u("替换页眉和页脚"),
                                    u("替换页眉、页脚和正文")}));
    // Index 2 is the third entry, the same mode that replace_mode reports at start.
    EXPECT_EQ(c().get_combox->currentIndex(), 2);
}

TEST_F(StartState, EveryTextExactlyAsGiven) {
    struct Case { QWidget* control; const char* text; };
    const Case cases[] = {
        {c().label_title, "Kestrane"},
        {&c().directory_group->caption(), "目录选择区"},
        {c().button, "目录选择"},
        {&c().filter_group->caption(), "文件筛选区"},
        {c().radio_yes, "是"},
        {c().radio_no, "否"},
        {c().label_hint, "请输入你要筛选文件的关键字"},
        {c().button_x, "文件扫描"},
        {&c().replacement_group->caption(), "替换输入区"},
        {c().label_seek, "查找内容："},
        {c().label_replace, "替换为   ："},
        {&c().locate_group->caption(), "文档内关键字搜索定位"},
        {c().label_k, "请输入你要搜索定位的关键字"},
        {c().button_xk, "搜索定位"},
        {c().button_y, "内容替换"},
        {c().button_text, "保存到TXT"},
        {c().button_del, "清屏操作"},
    };
    // Captions and plain labels are read as QLabel, and radios and push buttons as
    // QAbstractButton.
    for (const auto& [control, text] : cases) {
        QString shown = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                       : qobject_cast<QAbstractButton*>(control)->text();
        EXPECT_EQ(shown, u(text)) << control->objectName().toStdString();
    }
}

TEST_F(StartState, RadiosAreValuesOneAndTwoOfOneExclusiveChoice) {
    EXPECT_EQ(c().var_on->id(c().radio_yes), 1);
    EXPECT_EQ(c().var_on->id(c().radio_no), 2);
    EXPECT_TRUE(c().var_on->exclusive());
}

// QObject::children() keeps insertion order, so this is the order the controls were created in.
// Non-widget children are skipped by isWidgetType, among them the radio button group.
TEST_F(StartState, TopLevelControlsAreCreatedInTheirOrder) {
    QStringList order;
    for (QObject* child : window.children())
        if (child->isWidgetType()) order << child->objectName();
    EXPECT_EQ(order, (QStringList{"label_title", "frame", "directory_group", "get_combox",
                                  "filter_group", "button_x", "replacement_group", "locate_group",
                                  "button_xk", "button_y", "button_text", "button_del"}));
}

TEST_F(StartState, TitleAndCaptionsAreDrawnInTheSubstitutedCjkFace) {
    // The face drawn must be one of the installed CJK faces that "微软雅黑" maps to. The
    // font matcher may name a face in another language than the substitution list does
    // ("文泉驿微米黑"), so each substitute is compared by the name it is drawn under.
    const QString cjk = QFontInfo(c().label_title->font()).family();
    QStringList drawn_as;
    for (const QString& substitute : QFont::substitutes(u("微软雅黑")))
        drawn_as << QFontInfo(QFont(substitute)).family();
    EXPECT_TRUE(drawn_as.contains(cjk, Qt::CaseInsensitive)) << cjk.toStdString();
    // This is the requested point size, read from the QFont and not from the drawn face.
    EXPECT_EQ(c().label_title->font().pointSize(), 68);
    for (CaptionedGroup* group : {c().directory_group, c().filter_group, c().replacement_group, c().locate_group}) {
        QLabel& caption = group->caption();
        EXPECT_EQ(QFontInfo(caption.font()).family(), cjk);
        EXPECT_EQ(caption.font().pointSize(), 14);
        QFontMetrics metrics(caption.font());
        // inFont confirms that the face has a glyph for every character of the caption, so no
        // fallback face draws part of it.
        for (QChar ch : caption.text()) EXPECT_TRUE(metrics.inFont(ch)) << caption.text().toStdString();
    }
}

TEST_F(StartState, LowerButtonsAskForTheFamilyTwelveAndGetTheSubstituteAtDefaultSize) {
    for (QPushButton* b : {c().button_text, c().button_del}) {
        // The family asked for is literally "12". No installed face has that name, so the drawn
        // family differs and falls back to the application's default size.
        EXPECT_EQ(b->font().families(), QStringList{"12"});
        QFontInfo drawn(b->font());
        EXPECT_NE(drawn.family(), "12");
        EXPECT_DOUBLE_EQ(drawn.pointSizeF(), QApplication::font().pointSizeF());
        EXPECT_NE(b->font().pointSize(), 12);
    }
}

TEST_F(StartState, PaneUsesAFixedWidthFaceWrappingAnywhereWithoutHorizontalBar) {
    // Every printable Latin character advances as far as the digit zero, and the face is
    // the one chosen by name, not a look-alike the font matcher put in its place.
    QFontMetricsF metrics(pane().font());
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    EXPECT_GT(zero, 0);
    // The characters ' ' to '~' cover all 95 printable ASCII characters; each must advance exactly
    // as far as '0'.
    for (char ch = ' '; ch <= '~'; ++ch)
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(ch)), zero) << "'" << ch << "'";
    EXPECT_EQ(QFontInfo(pane().font()).family(), pane_family());
    // Wrapping anywhere at the widget's width, together with no horizontal bar, means long lines
    // break mid-word instead of scrolling sideways.
    EXPECT_EQ(pane().wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(pane().lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(pane().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

}  // namespace
}  // namespace kestrane::test
