#pragma once
// Every control of the main window, created in their fixed order and placed.
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kestrane {

class CaptionedGroup;
class ResultsPane;

struct Controls {
    QLabel* label_title;
    ResultsPane* frame;
    CaptionedGroup* directory_group;
    QLineEdit* entry_path;
    QPushButton* button;
    QComboBox* get_combox;
    CaptionedGroup* filter_group;
    QRadioButton* radio_yes;
    QRadioButton* radio_no;
    QButtonGroup* var_on;  // ids 1 ("是") and 2 ("否"); none checked at start
    QLabel* label_hint;
    QLineEdit* entry_x;
    QPushButton* button_x;
    CaptionedGroup* replacement_group;
    QLabel* label_seek;
    QLabel* label_replace;
    QLineEdit* entry_seek;
    QLineEdit* entry_replace;
    CaptionedGroup* locate_group;
    QLabel* label_k;
    QLineEdit* entry_xy;
    QPushButton* button_xk;
    QPushButton* button_y;
    QPushButton* button_text;
    QPushButton* button_del;
};

// The window's client area.
inline constexpr int kWindowWidth = 1080;
inline constexpr int kWindowHeight = 700;

// Creates the controls as children of window, in order, at their places and sizes.
Controls build_controls(QWidget& window);

}  // namespace kestrane
