#pragma once
// The results pane: a frame holding the text area and, at its right, its vertical scroll
// bar. Read-only outside an action, selectable and copyable; writes append at the end;
// `tag1` underlines what it is applied to.
#include <QFrame>
#include <QString>

#include "app/layout/window_layout.h"

class QPlainTextEdit;
class QScrollBar;

namespace kestrane {

class ResultsPane : public QFrame {
public:
    static constexpr int kColumns = layout::kPaneColumns;  // in widths of the digit zero
    static constexpr int kLines = layout::kPaneLines;

    explicit ResultsPane(QWidget* parent);

    QPlainTextEdit& text_area() const { return *text_name_; }
    QScrollBar& scroll_bar() const { return *scroll_; }

    // Whether the user can type into the pane. While an action runs with the window live
    // (set_action_running), the pane takes the action's writes but never the user's
    // typing, whatever set_writable asks. A pane closed to typing shows no text cursor.
    void set_writable(bool writable);
    void set_action_running(bool running);
    void clear();                       // the text and every underlined range
    // At the end, never underlined; a view showing the last line keeps showing it.
    void append(const QString& text);
    void underline_all();               // `tag1` from the first character to the end
    QString text() const;               // the content plus one line feed

    // Takes the largest point size of the pane's face, not above the system's fixed
    // font's, at which the pane of kColumns by kLines with its scroll bar fits its room in
    // the window (layout::fit_pane); returns what the layout needs of the pane in it.
    layout::PaneMetrics fit();
    qreal point_size() const;
    static constexpr qreal kPointStep = 0.25;  // the steps fit tries, downwards

    // Gives the text area the pane's face at point_size; what the layout needs of it.
    layout::PaneMetrics metrics_at(qreal point_size);
    // The frame's size for the pane's face at point_size (layout::pane_size).
    QSize size_for(qreal point_size);

private:
    void apply_editing();

    QPlainTextEdit* text_name_;
    QScrollBar* scroll_;
    int underlined_to_ = 0;  // `tag1` covers [0, underlined_to_)
    bool writable_ = false;
    bool action_running_ = false;
};

}  // namespace kestrane
