#include "app/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace kestrane {

void match_faces_for_chinese() {
    // fontconfig takes the language it prefers faces for from FC_LANG before the locale.
    qputenv("FC_LANG", "zh-cn");
}

void install_font_substitutions() {
    // The first face of the list that is installed is taken.
    QFont::insertSubstitutions(QString::fromUtf8(kInterfaceFamily),
                               {QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Noto Sans CJK")});
}

QFont interface_font(int point_size) {
    QFont font(QString::fromUtf8(kInterfaceFamily));
    font.setPointSize(point_size);
    return font;
}

QFont number_family_font() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("12")});
    return font;
}

QString pane_family() {
    // Named, since the system's monospace may be a face whose Latin glyphs are not all
    // equally wide (a CJK monospace) or that the font matcher does not mark fixed-width.
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"DejaVu Sans Mono", "Noto Sans Mono"}) {
        const QString family = QString::fromLatin1(name);
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont fixed_font(qreal point_size) {
    QFont font(pane_family());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(point_size);
    return font;
}

qreal standard_fixed_point_size() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF();
}

}  // namespace kestrane
