// Where the controls stand: their stated places, the paddings inside the groups, and
// that nothing is hidden (every control inside the window, none covering another).
#include <cmath>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "app/captioned_group.h"
#include "app/field_width.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

using Geometry = WindowTest;

// Object names as std::string, so each gtest failure message says which control failed.
std::string name(const QWidget* w) { return w->objectName().toStdString(); }

// The direct child widgets of parent, shown or not.
QList<QWidget*> child_widgets(const QWidget& parent) {
    // Grandchildren are left out, so a control inside a group is checked against that group's
    // rectangle rather than the window's.
    return parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// Child geometry is in the parent's coordinates and rect() starts at (0,0), so both compare in one
// frame. Each unordered pair is tested once because j starts at i + 1; n children give n(n-1)/2
// checks, e.g. 12 give 66.
void expect_inside_and_apart(const QWidget& parent) {
    const QRect area = parent.rect();
    const QList<QWidget*> children = child_widgets(parent);
    for (QWidget* child : children) {
        // QRect::contains with a rectangle holds only when the whole child lies inside, so one
        // pixel past the parent's edge fails.
        EXPECT_TRUE(area.contains(child->geometry())) << name(child) << " leaves " << name(&parent);
        EXPECT_FALSE(child->geometry().isEmpty()) << name(child);
    }
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                << name(children[i]) << " covers " << name(children[j]);
}

// pos() is relative to the window; the directory group is expected at y 151, one pixel below the
// other groups at 150.
TEST_F(Geometry, TopLevelControlsStandAtTheirPlaces) {
    struct Case { QWidget* control; QPoint at; };
    const Case cases[] = {
        {c().frame, {640, 150}},        {c().directory_group, {10, 151}},
        {c().get_combox, {10, 350}},    {c().filter_group, {260, 150}},
        {c().button_x, {540, 200}},     {c().replacement_group, {260, 300}},
        {c().locate_group, {260, 450}}, {c().button_xk, {540, 500}},
        {c().button_y, {540, 350}},     {c().button_text, {670, 630}},
        {c().button_del, {940, 630}},
    };
    for (const auto& [control, at] : cases) EXPECT_EQ(control->pos(), at) << name(control);
    // The heading at the top edge, centred.
    EXPECT_EQ(c().label_title->y(), 0);
    // Integer division centres the heading: a 301-pixel-wide heading gives (1080 - 301) / 2 = 389.
    EXPECT_EQ(c().label_title->x(), (1080 - c().label_title->width()) / 2);
}

// The window, each of the four groups and the frame are checked only against their own direct
// children, so the frame's pane and scroll bar must not overlap either.
TEST_F(Geometry, NothingIsHiddenInTheWindowOrInAnyGroup) {
    expect_inside_and_apart(window);
    for (CaptionedGroup* group : {c().directory_group, c().filter_group, c().replacement_group, c().locate_group})
        expect_inside_and_apart(*group);
    expect_inside_and_apart(*c().frame);
}

// findChildren searches recursively here, so controls nested inside groups and the frame are
// checked as well.
TEST_F(Geometry, TextsFitTheirControls) {
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // contentsRect leaves out the label's frame and margins, so the text must fit in what
            // remains.
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text())) << name(w);
            EXPECT_GE(label->height(), label->fontMetrics().height()) << name(w);
        }
        // Radio buttons count as abstract buttons, so they too must be at least as large as their
        // size hints.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << name(w);
            EXPECT_GE(w->height(), w->sizeHint().height()) << name(w);
        }
        // Buttons are as wide as their captions: the caption and its frame still fit.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The 4 pixels leave room for the frame around the caption: a caption advancing 60
            // pixels needs a button at least 64 wide.
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 4) << name(w);
        }
    }
    // Each combo entry is measured in the combo's own font and must be strictly narrower than the
    // combo.
    QFontMetrics list(c().get_combox->font());
    for (int i = 0; i < c().get_combox->count(); ++i)
        EXPECT_LT(list.horizontalAdvance(c().get_combox->itemText(i)), c().get_combox->width());
}

TEST_F(Geometry, FieldWidthsFollowTheirCharacterCounts) {
    const int average = average_char_width(c().entry_x->font());
    // The average of the Latin letters, whatever the face's own average (about one em in
    // a CJK face): 20 characters hold 20 letters of a name.
    QFontMetricsF metrics(c().entry_x->font());
    // The integer average is bounded by the advances of "M" and "i", rounded outward so that a
    // fractional advance cannot fail the check.
    EXPECT_LE(average, std::ceil(metrics.horizontalAdvance(QStringLiteral("M"))));
    EXPECT_GE(average, std::floor(metrics.horizontalAdvance(QStringLiteral("i"))));
    // 20-character fields alike, 25-character fields five average characters wider.
    EXPECT_EQ(c().entry_seek->width(), c().entry_path->width());
    EXPECT_EQ(c().entry_replace->width(), c().entry_path->width());
    EXPECT_EQ(c().entry_xy->width(), c().entry_x->width());
    // With an average of 7 pixels, entry_x must be exactly 35 pixels wider than entry_path.
    EXPECT_EQ(c().entry_x->width() - c().entry_path->width(), 5 * average);
    EXPECT_GE(c().entry_path->width(), 20 * average);
    // The combo is measured with the average of its own font, which may differ from the entry
    // fields' font.
    EXPECT_GE(c().get_combox->width(), 31 * average_char_width(c().get_combox->font()));
}

// Grid paddings: the group's inner padding between its border (the caption at
// the top) and the outermost padded controls; outer paddings around the controls.
TEST_F(Geometry, GroupsKeepTheirInnerAndOuterPaddings) {
    // Outer paddings apply equally on both sides: entry_path grows by 10 left and right and by 30
    // above and below.
    struct Outer { QWidget* control; int x, y; };
    const Outer outer[] = {{c().entry_path, 10, 30}, {c().button, 5, 0}, {c().label_k, 10, 6}};
    // Controls that are not listed get empty margins, so their bare geometry counts.
    auto outer_of = [&](QWidget* w) {
        for (const auto& o : outer)
            if (o.control == w) return QMargins(o.x, o.y, o.x, o.y);
        return QMargins();
    };
    struct Case { CaptionedGroup* group; int pad_x, pad_y; };
    const Case cases[] = {{c().directory_group, 3, 0}, {c().filter_group, 10, 18},
                          {c().replacement_group, 15, 20}, {c().locate_group, 29, 15}};
    for (const auto& [group, pad_x, pad_y] : cases) {
        // An empty QRect is the identity for |=, so cells ends as the union of every padded child
        // except the caption.
        QRect cells;
        for (QWidget* w : child_widgets(*group))
            if (w != &group->caption()) cells |= w->geometry().marginsAdded(outer_of(w));
        // The group's border is taken as one pixel on every side except the top, where the caption
        // stands instead.
        const int border = 1;
        EXPECT_EQ(cells.left(), border + pad_x) << name(group);
        // QRect::right() is left + width - 1, so width - 1 - right() is the gap to the last
        // column. For the filter group that gap must be 11.
        EXPECT_EQ(group->width() - 1 - cells.right(), border + pad_x) << name(group);
        // The top is measured from the caption's bottom, not from a border: the locate group's
        // cells must start 15 pixels below its caption and end 16 above its bottom edge.
        EXPECT_EQ(cells.top(), group->caption().height() + pad_y) << name(group);
        EXPECT_EQ(group->height() - 1 - cells.bottom(), border + pad_y) << name(group);
    }
    // The directory field's inner vertical padding of 4 makes it 8 pixels taller.
    EXPECT_EQ(c().entry_path->height(), c().entry_seek->height() + 8);
}

TEST_F(Geometry, GridCellsSitInTheirRowsAndColumns) {
    // The comparisons are strict, so two cells that share a pixel column or row do not count as
    // left of or above each other.
    auto left_of = [](QWidget* a, QWidget* b) { return a->geometry().right() < b->x(); };
    auto above = [](QWidget* a, QWidget* b) { return a->geometry().bottom() < b->y(); };
    EXPECT_TRUE(left_of(c().entry_path, c().button));
    EXPECT_TRUE(above(c().radio_yes, c().radio_no));
    EXPECT_TRUE(left_of(c().radio_yes, c().label_hint));
    EXPECT_TRUE(above(c().label_hint, c().entry_x));
    EXPECT_TRUE(left_of(c().radio_no, c().entry_x));
    EXPECT_TRUE(above(c().label_seek, c().label_replace));
    EXPECT_TRUE(left_of(c().label_seek, c().entry_seek));
    EXPECT_TRUE(above(c().entry_seek, c().entry_replace));
    EXPECT_TRUE(above(c().label_k, c().entry_xy));
}

TEST_F(Geometry, ScrollBarStandsAtThePanesRightOverItsWholeHeight) {
    QScrollBar& bar = c().frame->scroll_bar();
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    // right() is inclusive, so right() + 1 puts the bar directly after the pane's last column with
    // no gap. The bar must also end on the frame's last column.
    EXPECT_EQ(bar.x(), pane().geometry().right() + 1);
    EXPECT_EQ(bar.y(), pane().y());
    EXPECT_EQ(bar.height(), pane().height());
    EXPECT_EQ(bar.geometry().right(), c().frame->width() - 1);
}

TEST_F(Geometry, PaneShowsSixtyZerosByThirtyFiveLines) {
    // The window must be shown and its events processed, or the text layout and scroll ranges are
    // not worked out yet.
    window.show();
    QString lines;
    // The last line has no line feed, so the document holds exactly 35 blocks of 60 zeros.
    for (int i = 0; i < 35; ++i) lines += QString(60, '0') + (i < 34 ? "\n" : "");
    pane().setPlainText(lines);
    QCoreApplication::processEvents();
    // One line for the first block means all 60 zeros fit the pane's width. A scroll maximum of 0
    // on both bars means nothing is out of view.
    EXPECT_EQ(pane().document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_EQ(pane().verticalScrollBar()->maximum(), 0) << "35 lines must be in view at once";
    EXPECT_EQ(c().frame->scroll_bar().maximum(), 0);

    // A 36th block holding one zero must make the frame's bar scrollable.
    pane().setPlainText(lines + "\n0");
    QCoreApplication::processEvents();
    EXPECT_GT(c().frame->scroll_bar().maximum(), 0) << "a 36th line needs the scroll bar";

    // A single block of 61 zeros wraps after the 60th, since the pane wraps anywhere.
    pane().setPlainText(QString(61, '0'));
    QCoreApplication::processEvents();
    EXPECT_EQ(pane().document()->firstBlock().layout()->lineCount(), 2) << "the 61st zero wraps";
}

TEST_F(Geometry, PaneFontIsTheLargestThatFitsAboveTheLowerButtons) {
    // The room is 440 by 480: from the frame's left edge at 640 to the window's width of 1080, and
    // from its top at 150 to the lower buttons at 630.
    const QSize room(1080 - 640, 630 - 150);
    const qreal chosen = c().frame->point_size();
    const qreal system = QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF();
    EXPECT_LE(chosen, system);
    EXPECT_LE(c().frame->geometry().right(), 1079);
    EXPECT_LT(c().frame->geometry().bottom(), c().button_text->y());
    // Only a size below the system's fixed size is tried one step larger. A parentless probe pane
    // reports the size it would need, and that must overrun the room in at least one dimension.
    if (chosen < system) {
        ResultsPane probe(nullptr);
        QSize larger = probe.size_for(chosen + ResultsPane::kPointStep);
        EXPECT_TRUE(larger.width() > room.width() || larger.height() > room.height())
            << "a larger size would also fit: " << chosen;
    }
}

}  // namespace
}  // namespace kestrane::test
