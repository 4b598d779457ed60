#pragma once
// The window's layout as text: every widget below it, by its path of object names (or
// class names), with its geometry and the face and size it draws with. Two windows laid
// out alike give the same text.
#include <QFontInfo>
#include <QString>
#include <QTextStream>
#include <QWidget>

namespace kestrane::test {

inline void dump_layout(const QWidget& widget, const QString& path, QTextStream& out) {
    const QRect g = widget.geometry();
    const QFontInfo face(widget.font());
    out << path << ' ' << g.x() << ',' << g.y() << ' ' << g.width() << 'x' << g.height() << ' '
        << face.family() << ' ' << face.pointSizeF() << '\n';
    int index = 0;
    for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName().isEmpty()
                                 ? QString::fromLatin1(child->metaObject()->className())
                                 : child->objectName();
        dump_layout(*child, path + '/' + QString::number(index++) + ':' + name, out);
    }
}

inline QString layout_of(const QWidget& window) {
    QString text;
    QTextStream out(&text);
    dump_layout(window, QStringLiteral("window"), out);
    return text;
}

}  // namespace kestrane::test
