#include "app/window_controls.h"

#include <QButtonGroup>
#include <QLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/captioned_group.h"
#include "app/field_width.h"
#include "app/fonts.h"
#include "app/padded_grid.h"
#include "app/results_pane.h"
#include "app/text_button.h"

namespace kestrane {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A top-level control at its own size, its top-left corner at (x, y).
template <typename Widget>
Widget* place(Widget* widget, int x, int y) {
    widget->resize(widget->sizeHint());
    widget->move(x, y);
    if (widget->layout()) widget->layout()->activate();  // its children in place at once
    return widget;
}

QLineEdit* field(QWidget* parent, const char* name, int characters) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setFixedWidth(field_width(*edit, characters));
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    return named(new TextButton(text(caption), parent), name);
}

}  // namespace

Controls build_controls(QWidget& window) {
    Controls c{};

    // 1: the heading, at the top edge, centred.
    c.label_title = named(new QLabel(QStringLiteral("Kestrane"), &window), "label_title");
    c.label_title->setFont(interface_font(68));
    c.label_title->resize(c.label_title->sizeHint());
    c.label_title->move((kWindowWidth - c.label_title->width()) / 2, 0);

    // 2: the results pane in its frame; sized once the lower buttons stand (below).
    c.frame = named(new ResultsPane(&window), "frame");
    c.frame->move(640, 150);

    // 3: directory selection.
    c.directory_group = named(new CaptionedGroup(text("目录选择区"), {3, 0}, &window), "directory_group");
    c.entry_path = field(c.directory_group, "entry_path", 20);
    c.entry_path->setReadOnly(true);
    c.directory_group->grid().add(c.entry_path, 0, 0, {.outer_x = 10, .outer_y = 30, .inner_y = 4});
    c.button = button(c.directory_group, "button", "目录选择");
    c.directory_group->grid().add(c.button, 0, 1, {.outer_x = 5});
    place(c.directory_group, 10, 151);

    // 4: the replace mode list.
    c.get_combox = named(new QComboBox(&window), "get_combox");
    c.get_combox->setEditable(false);
    for (const char* mode : {"替换页眉", "替换页脚", "替换正文", "替换页眉和页脚", "替换页眉、页脚和正文"}) {
        c.get_combox->addItem(text(mode));
    }
    c.get_combox->setCurrentIndex(2);
    c.get_combox->setFixedWidth(list_width(*c.get_combox, 31));
    place(c.get_combox, 10, 350);

    // 5: the file filter.
    c.filter_group = named(new CaptionedGroup(text("文件筛选区"), {10, 18}, &window), "filter_group");
    c.radio_yes = named(new QRadioButton(text("是"), c.filter_group), "radio_yes");
    c.radio_no = named(new QRadioButton(text("否"), c.filter_group), "radio_no");
    c.var_on = new QButtonGroup(&window);
    c.var_on->setObjectName(QStringLiteral("var_on"));
    c.var_on->setExclusive(true);
    c.var_on->addButton(c.radio_yes, 1);
    c.var_on->addButton(c.radio_no, 2);
    c.label_hint = named(new QLabel(text("请输入你要筛选文件的关键字"), c.filter_group), "label_hint");
    c.entry_x = field(c.filter_group, "entry_x", 25);
    c.filter_group->grid().add(c.radio_yes, 0, 0);
    c.filter_group->grid().add(c.radio_no, 1, 0);
    c.filter_group->grid().add(c.label_hint, 0, 1);
    c.filter_group->grid().add(c.entry_x, 1, 1);
    place(c.filter_group, 260, 150);

    // 6: the scan.
    c.button_x = place(button(&window, "button_x", "文件扫描"), 540, 200);

    // 7: find and replacement texts.
    c.replacement_group = named(new CaptionedGroup(text("替换输入区"), {15, 20}, &window), "replacement_group");
    c.label_seek = named(new QLabel(text("查找内容："), c.replacement_group), "label_seek");
    c.label_replace = named(new QLabel(text("替换为   ："), c.replacement_group), "label_replace");
    c.entry_seek = field(c.replacement_group, "entry_seek", 20);
    c.entry_replace = field(c.replacement_group, "entry_replace", 20);
    c.replacement_group->grid().add(c.label_seek, 0, 0);
    c.replacement_group->grid().add(c.label_replace, 1, 0);
    c.replacement_group->grid().add(c.entry_seek, 0, 1);
    c.replacement_group->grid().add(c.entry_replace, 1, 1);
    place(c.replacement_group, 260, 300);

    // 8: keyword locating.
    c.locate_group = named(new CaptionedGroup(text("文档内关键字搜索定位"), {29, 15}, &window), "locate_group");
    c.label_k = named(new QLabel(text("请输入你要搜索定位的关键字"), c.locate_group), "label_k");
    c.entry_xy = field(c.locate_group, "entry_xy", 25);
    c.locate_group->grid().add(c.label_k, 0, 0, {.outer_x = 10, .outer_y = 6});
    c.locate_group->grid().add(c.entry_xy, 1, 0);
    place(c.locate_group, 260, 450);

    // 9 to 12: the other buttons.
    c.button_xk = place(button(&window, "button_xk", "搜索定位"), 540, 500);
    c.button_y = place(button(&window, "button_y", "内容替换"), 540, 350);
    c.button_text = button(&window, "button_text", "保存到TXT");
    c.button_text->setFont(number_family_font());
    place(c.button_text, 670, 630);
    c.button_del = button(&window, "button_del", "清屏操作");
    c.button_del->setFont(number_family_font());
    place(c.button_del, 940, 630);

    // The pane keeps its size in characters and lines; its font shrinks if needed so that
    // it stays clear of the lower buttons and inside the window.
    int bottom = std::min(c.button_text->y(), c.button_del->y());
    c.frame->fit_into(QSize(kWindowWidth - c.frame->x(), bottom - c.frame->y()));
    return c;
}

}  // namespace kestrane
