#include "ui/WineFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QSet>

namespace kov {

namespace {

// "MS Sans Serif" and "ms_sans_serif.ttf" compare as "ms_sans_serif".
QString FileStem(const QString& text) {
    QString stem = text.simplified().toLower();
    stem.replace(QLatin1Char(' '), QLatin1Char('_'));
    return stem;
}

}  // namespace

int AddWineFonts(const QString& family, const QString& folder) {
    static QSet<QString> added;
    const QString wanted = FileStem(family);
    // The .fon files are bitmap copies of the same faces; the scalable ones are enough.
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")}, QDir::Files);
    QStringList chosen;
    for (const QString& file : files) {
        const QString stem = FileStem(file.chopped(4));
        if (!wanted.isEmpty() && (stem.startsWith(wanted) || wanted.startsWith(stem))) chosen << file;
    }
    if (chosen.isEmpty()) chosen = files;
    int count = 0;
    for (const QString& file : chosen) {
        const QString path = dir.filePath(file);
        if (added.contains(path)) continue;
        added.insert(path);
        if (QFontDatabase::addApplicationFont(path) >= 0) ++count;
    }
    return count;
}

}  // namespace kov
