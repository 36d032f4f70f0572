#pragma once
// Where a picture field's picture comes from: an existing file first (the file rule of every other
// name), then the built-in icon set by name, else nothing. Buttons, image buttons, pictures, trees
// and the window icon all resolve through here.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace kov {
class ScreenGen;
}

namespace kov::screen {

struct PictureSource {
    QString file;  // the existing file's mapped path
    QString icon;  // the built-in icon's upper-case name when no file is found
    bool IsFile() const { return !file.isEmpty(); }
    bool IsIcon() const { return file.isEmpty() && !icon.isEmpty(); }
    bool Empty() const { return file.isEmpty() && icon.isEmpty(); }
};

// A file the file rule finds, else a name that passes the icon-name check (a listed tail such as
// "ADD" passes and then shows nothing), else nothing.
PictureSource ResolvePicture(const ScreenGen& screen, const QString& field);

// The picture itself: a file decoded once per file version (a metafile, which cannot be read, gives
// a null pixmap and a trace line), an icon rendered at size (its own size when size is empty).
QPixmap LoadPicture(const PictureSource& source, QSize size = QSize());

// What the record keeps: a file's name unchanged, an icon's name lower-cased, else the field.
QString StoredPictureField(const QString& field, const PictureSource& source);

}  // namespace kov::screen
