#include "ui/WineFonts.h"

#include <QDir>
#include <QFontDatabase>

namespace kov {

int AddWineFonts(const QString& folder) {
    int added = 0;
    // The .fon files are bitmap copies of the same faces; the scalable ones are enough.
    const QDir dir(folder);
    for (const QString& file :
         dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")}, QDir::Files)) {
        if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0) ++added;
    }
    return added;
}

}  // namespace kov
