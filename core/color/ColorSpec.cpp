#include "core/color/ColorSpec.h"

#include "core/color/ColorTable.h"
#include "core/text/Number.h"

namespace kov {

namespace {

// Trimming blanks is implied by removing every blank.
QString NormalisedName(const QString& name) {
    return name.toLower().remove(QLatin1Char(' '));
}

}  // namespace

int FindNamedColor(const QString& name) {
    const QString wanted = NormalisedName(name);
    const QList<ColorEntry>& table = ColorTable();
    for (int i = 0; i <= kColorTableLast; ++i) {
        if (NormalisedName(table[i].name) == wanted) return i;
    }
    return -1;
}

qint32 ColorFromSpec(const QString& text) {
    // The sign test is on the number as read, before rounding: "0.4" is a colour (black), "-1" is not.
    if (ReadNumber(text) > 0) return ReadInteger(text);
    const int index = FindNamedColor(text);
    if (index >= 0) return ColorTableValue(index);
    return kDefaultFieldColor;
}

QString ColorToHexText(qint32 color) {
    return QStringLiteral("&H%1&").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace kov
