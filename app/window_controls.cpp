#include "app/window_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QPlainTextEdit>

#include "app/captioned_group.h"
#include "app/field_width.h"
#include "app/fonts.h"
#include "app/layout/window_layout.h"
#include "app/results_pane.h"
#include "app/text_button.h"

namespace kestrane {
namespace {

using layout::Part;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* field(QWidget* parent, const char* name) { return named(new QLineEdit(parent), name); }

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    return named(new TextButton(text(caption), parent), name);
}

// Every placed part with its widget.
std::vector<std::pair<Part, QWidget*>> parts_of(const Controls& c) {
    return {
        {Part::label_title, c.label_title},
        {Part::frame, c.frame},
        {Part::directory_group, c.directory_group},
        {Part::entry_path, c.entry_path},
        {Part::button, c.button},
        {Part::get_combox, c.get_combox},
        {Part::filter_group, c.filter_group},
        {Part::radio_yes, c.radio_yes},
        {Part::radio_no, c.radio_no},
        {Part::label_hint, c.label_hint},
        {Part::entry_x, c.entry_x},
        {Part::button_x, c.button_x},
        {Part::replacement_group, c.replacement_group},
        {Part::label_seek, c.label_seek},
        {Part::label_replace, c.label_replace},
        {Part::entry_seek, c.entry_seek},
        {Part::entry_replace, c.entry_replace},
        {Part::locate_group, c.locate_group},
        {Part::label_k, c.label_k},
        {Part::entry_xy, c.entry_xy},
        {Part::button_xk, c.button_xk},
        {Part::button_y, c.button_y},
        {Part::button_text, c.button_text},
        {Part::button_del, c.button_del},
        {Part::directory_caption, &c.directory_group->caption()},
        {Part::filter_caption, &c.filter_group->caption()},
        {Part::replacement_caption, &c.replacement_group->caption()},
        {Part::locate_caption, &c.locate_group->caption()},
        {Part::text_name, &c.frame->text_area()},
        {Part::scroll, &c.frame->scroll_bar()},
    };
}

// What the layout needs of the controls in their fonts and this style.
layout::Metrics measure(const Controls& c) {
    layout::Metrics m;
    for (const auto& [part, widget] : parts_of(c)) m.natural[static_cast<int>(part)] = {
        widget->sizeHint().width(), widget->sizeHint().height()};
    m.field = field_metrics(*c.entry_path);
    m.list = list_metrics(*c.get_combox);
    // The pane keeps its size in characters and lines; its font shrinks if needed so that
    // it stays clear of the lower buttons and inside the window.
    m.pane = c.frame->fit();
    return m;
}

}  // namespace

Controls build_controls(QWidget& window) {
    Controls c{};

    // 1: the heading, at the top edge, centred.
    c.label_title = named(new QLabel(QStringLiteral("Kestrane"), &window), "label_title");
    c.label_title->setFont(interface_font(68));

    // 2: the results pane in its frame.
    c.frame = named(new ResultsPane(&window), "frame");

    // 3: directory selection.
    c.directory_group = named(new CaptionedGroup(text("目录选择区"), &window), "directory_group");
    c.entry_path = field(c.directory_group, "entry_path");
    c.entry_path->setReadOnly(true);
    c.button = button(c.directory_group, "button", "目录选择");

    // 4: the replace mode list.
    c.get_combox = named(new QComboBox(&window), "get_combox");
    c.get_combox->setEditable(false);
    for (const char* mode : {"替换页眉", "替换页脚", "替换正文", "替换页眉和页脚", "替换页眉、页脚和正文"}) {
        c.get_combox->addItem(text(mode));
    }
    c.get_combox->setCurrentIndex(2);

    // 5: the file filter.
    c.filter_group = named(new CaptionedGroup(text("文件筛选区"), &window), "filter_group");
    c.radio_yes = named(new QRadioButton(text("是"), c.filter_group), "radio_yes");
    c.radio_no = named(new QRadioButton(text("否"), c.filter_group), "radio_no");
    c.var_on = new QButtonGroup(&window);
    c.var_on->setObjectName(QStringLiteral("var_on"));
    c.var_on->setExclusive(true);
    c.var_on->addButton(c.radio_yes, 1);
    c.var_on->addButton(c.radio_no, 2);
    c.label_hint = named(new QLabel(text("请输入你要筛选文件的关键字"), c.filter_group), "label_hint");
    c.entry_x = field(c.filter_group, "entry_x");

    // 6: the scan.
    c.button_x = button(&window, "button_x", "文件扫描");

    // 7: find and replacement texts.
    c.replacement_group = named(new CaptionedGroup(text("替换输入区"), &window), "replacement_group");
    c.label_seek = named(new QLabel(text("查找内容："), c.replacement_group), "label_seek");
    c.label_replace = named(new QLabel(text("替换为   ："), c.replacement_group), "label_replace");
    c.entry_seek = field(c.replacement_group, "entry_seek");
    c.entry_replace = field(c.replacement_group, "entry_replace");

    // 8: keyword locating.
    c.locate_group = named(new CaptionedGroup(text("文档内关键字搜索定位"), &window), "locate_group");
    c.label_k = named(new QLabel(text("请输入你要搜索定位的关键字"), c.locate_group), "label_k");
    c.entry_xy = field(c.locate_group, "entry_xy");

    // 9 to 12: the other buttons.
    c.button_xk = button(&window, "button_xk", "搜索定位");
    c.button_y = button(&window, "button_y", "内容替换");
    c.button_text = button(&window, "button_text", "保存到TXT");
    c.button_text->setFont(number_family_font());
    c.button_del = button(&window, "button_del", "清屏操作");
    c.button_del->setFont(number_family_font());

    // Every part at the place and size the window's layout gives it; the sizes are fixed.
    const layout::WindowLayout places(measure(c));
    for (const auto& [part, widget] : parts_of(c)) {
        const layout::Rect r = places[part].rect;
        widget->setFixedSize(r.width, r.height);
        widget->move(r.x, r.y);
    }
    return c;
}

}  // namespace kestrane
