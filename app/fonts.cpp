#include "app/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace kestrane {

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

QFont fixed_font(qreal point_size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(point_size);
    return font;
}

}  // namespace kestrane
