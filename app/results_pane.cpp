#include "app/results_pane.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "app/fonts.h"

namespace kestrane {
namespace {

constexpr qreal kSmallestPointSize = 4.0;

}  // namespace

ResultsPane::ResultsPane(QWidget* parent)
    : QFrame(parent), text_name_(new QPlainTextEdit(this)), scroll_(new QScrollBar(Qt::Vertical, this)) {
    setFrameShape(QFrame::NoFrame);  // the text area and its bar are placed by the window

    text_name_->setObjectName(QStringLiteral("text_name"));
    scroll_->setObjectName(QStringLiteral("scroll"));
    text_name_->setFont(fixed_font(standard_fixed_point_size()));
    text_name_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_name_->setWordWrapMode(QTextOption::WrapAnywhere);
    text_name_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pane's own bar stays hidden; the frame's bar beside it mirrors it both ways.
    text_name_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_name_->setUndoRedoEnabled(false);  // large listings need no undo history
    QScrollBar* inner = text_name_->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, scroll_, [this, inner](int low, int high) {
        scroll_->setRange(low, high);
        scroll_->setPageStep(inner->pageStep());
        scroll_->setSingleStep(inner->singleStep());
    });
    scroll_->setRange(inner->minimum(), inner->maximum());
    connect(inner, &QScrollBar::valueChanged, scroll_, &QScrollBar::setValue);
    connect(scroll_, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    set_writable(false);
}

void ResultsPane::set_writable(bool writable) {
    writable_ = writable;
    apply_editing();
}

void ResultsPane::set_action_running(bool running) {
    action_running_ = running;
    apply_editing();
}

void ResultsPane::apply_editing() {
    const bool editable = writable_ && !action_running_;
    text_name_->setReadOnly(!editable);
    if (!editable) {
        // Still selectable and copyable, by mouse and keyboard, but with no text cursor.
        text_name_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    text_name_->setCursorWidth(editable ? 1 : 0);
}

void ResultsPane::clear() {
    text_name_->clear();
    underlined_to_ = 0;
}

void ResultsPane::append(const QString& text) {
    QScrollBar* bar = text_name_->verticalScrollBar();
    const bool following = bar->value() >= bar->maximum();
    QTextCursor cursor(text_name_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, QTextCharFormat());  // a plain format, whatever stands before
    if (following) bar->setValue(bar->maximum());
}

void ResultsPane::underline_all() {
    // Everything before underlined_to_ carries `tag1` already, and writes only append, so
    // covering the rest gives the tag over the whole text.
    QTextCursor cursor(text_name_->document());
    cursor.setPosition(underlined_to_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat tag1;
    tag1.setFontUnderline(true);
    cursor.mergeCharFormat(tag1);
    underlined_to_ = cursor.position();
}

QString ResultsPane::text() const {
    // The raw text keeps every character as written (the plain-text form would turn
    // no-break spaces into blanks); blocks are separated by U+2029.
    QString content = text_name_->document()->toRawText();
    content.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return content + QLatin1Char('\n');
}

qreal ResultsPane::point_size() const { return text_name_->font().pointSizeF(); }

layout::PaneMetrics ResultsPane::metrics_at(qreal point_size) {
    text_name_->setFont(fixed_font(point_size));
    QFontMetricsF metrics(text_name_->font());
    // The line height the pane's layout really uses, which is rounded up from the font's.
    QTextDocument probe;
    probe.setDocumentLayout(new QPlainTextDocumentLayout(&probe));
    probe.setDefaultFont(text_name_->font());
    probe.setDocumentMargin(0);
    probe.setPlainText(QStringLiteral("0"));
    int line = static_cast<int>(std::ceil(
        probe.documentLayout()->blockBoundingRect(probe.firstBlock()).height()));
    int margin = static_cast<int>(std::ceil(text_name_->document()->documentMargin()));
    int frame = text_name_->frameWidth();
    // The view shows a line only when it ends inside it, hence the one pixel more.
    return {metrics.horizontalAdvance(QLatin1Char('0')), line, 2 * margin + 2 * frame,
            2 * margin + 2 * frame + 1, scroll_->sizeHint().width()};
}

QSize ResultsPane::size_for(qreal point_size) {
    const layout::Size size = layout::pane_size(metrics_at(point_size));
    return {size.width, size.height};
}

layout::PaneMetrics ResultsPane::fit() {
    const qreal point = layout::fit_pane([this](double size) { return metrics_at(size); },
                                         standard_fixed_point_size(), kPointStep, kSmallestPointSize,
                                         /*dpi=*/96);
    return metrics_at(point);  // the face the pane keeps
}

}  // namespace kestrane
