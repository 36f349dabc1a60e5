#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QWidget>

void InstallFontSubstitutions()
{
    // Noto Serif CJK draws Chinese in the Song style and keeps "l", "1", "I"
    // and "O", "0" apart at small sizes, which matters in chemical names
    // ("1-" is a locant). AR PL UMing, where it is the only one installed,
    // draws "l" much like "1".
    const QStringList song{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                           QStringLiteral("AR PL UMing TW")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), song);
}

QFont SongFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void UseSystemFont(QWidget* widget)
{
    QFont font = QApplication::font(widget);
    // Every property set, so that none is taken from the window's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    widget->setFont(font);
}
