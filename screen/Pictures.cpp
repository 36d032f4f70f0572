#include "screen/Pictures.h"

#include <QFileInfo>

#include "core/runtime/Trace.h"
#include "screen/IconNames.h"
#include "screen/ScreenGen.h"
#include "screen/icons/BuiltinIcons.h"

namespace kov::screen {

PictureSource ResolvePicture(const ScreenGen& screen, const QString& field) {
    PictureSource source;
    source.file = screen.LocatePicture(field);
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
