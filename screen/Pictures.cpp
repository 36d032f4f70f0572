#include "screen/Pictures.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/runtime/Runtime.h"

#include "core/runtime/Trace.h"
#include "screen/IconNames.h"
#include "screen/ScreenGen.h"
#include "screen/icons/BuiltinIcons.h"

namespace kov::screen {

namespace {

// A plain name can only be a file of the program folder. The folder's names are listed once per
// change of the folder, so a screen of icon names costs one look at the folder per picture instead
// of a case-blind search of it.
bool MayBeFileOfFolder(const QString& folder, const QString& field) {
    const QString name = field.trimmed().toLower();
    if (folder.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return true;
    static QString listedFolder;
    static QDateTime listedAt;
    static QSet<QString> names;
    const QDateTime changed = QFileInfo(folder).lastModified();
    if (folder != listedFolder || changed != listedAt || !changed.isValid()) {
        names.clear();
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            names.insert(entry.toLower());
        listedFolder = folder;
        listedAt = changed;
    }
    return names.contains(name);
}

}  // namespace

PictureSource ResolvePicture(const ScreenGen& screen, const QString& field) {
    PictureSource source;
    if (MayBeFileOfFolder(screen.runtime().ProgramFolder(), field)) source.file = screen.LocatePicture(field);
    if (source.file.isEmpty() && IsIconNameIgnoringCase(field)) source.icon = field.trimmed().toUpper();
    return source;
}

QPixmap LoadPicture(const PictureSource& source, QSize size) {
    if (source.IsFile()) {
        const QPixmap picture = ScreenGen::Picture(source.file);
        if (picture.isNull()) KOV_TRACE(QStringLiteral("picture not readable: ") + source.file);
        return picture;
    }
    if (source.IsIcon()) return BuiltinIcon(source.icon, size);
    return {};
}

QString StoredPictureField(const QString& field, const PictureSource& source) {
    if (source.IsIcon()) return field.trimmed().toLower();
    return field;
}

}  // namespace kov::screen
