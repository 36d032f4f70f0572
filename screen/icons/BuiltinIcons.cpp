/*
 * Lists the SVG files in the icon resource folder as upper-case names, says whether a name is one
 * of them, and draws a named icon into a pixmap of a requested size. The name list is read from
 * the folder and sorted once, and a set built from it answers membership. Drawing goes through one
 * shared cache that keeps a renderer per name, made on first use, and a pixmap per name and size.
 */
#include "screen/icons/BuiltinIcons.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

namespace kov::screen {

namespace {

const QString kFolder = QStringLiteral(":/icons/");
constexpr int kOwnSize = 32;

// Renderers parse their file once; pictures are kept per name and size for the whole run.
struct IconCache {
    QHash<QString, QSvgRenderer*> renderers;
    QHash<QString, QPixmap> pictures;
    ~IconCache() { qDeleteAll(renderers); }
};

IconCache& Cache() {
    static IconCache cache;
    return cache;
}

const QSet<QString>& NameSet() {
    static const QSet<QString> names = [] {
        const QStringList list = BuiltinIconNames();
        return QSet<QString>(list.begin(), list.end());
    }();
    return names;
}

QSvgRenderer* Renderer(const QString& upperName) {
    // On the first lookup operator[] inserts a null entry, which the next line fills, so each file
    // is parsed only once.
    QSvgRenderer*& renderer = Cache().renderers[upperName];
    if (!renderer) renderer = new QSvgRenderer(kFolder + upperName + QStringLiteral(".svg"));
    return renderer;
}

}  // namespace

QStringList BuiltinIconNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const QString& file : QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files))
            list << file.chopped(4).toUpper();
        list.sort();
        return list;
    }();
    return names;
}

bool HasBuiltinIcon(const QString& upperName) {
    return NameSet().contains(upperName);
}

QPixmap BuiltinIcon(const QString& upperName, QSize size) {
    if (!HasBuiltinIcon(upperName)) return {};
    if (size.isEmpty()) size = QSize(kOwnSize, kOwnSize);
    // The size is part of the key, so "NAME" asked for at 48 x 48 is stored as "NAME@48x48", apart
    // from its 32 x 32 picture.
    const QString key = upperName + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    QPixmap& picture = Cache().pictures[key];
    // A new entry is a null pixmap, so each name and size is drawn only on its first request.
    if (picture.isNull()) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // The transparent fill keeps every pixel the SVG does not paint see-through.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        Renderer(upperName)->render(&painter, QRectF(QPointF(0, 0), size));
        painter.end();
        picture = QPixmap::fromImage(image);
    }
    return picture;
}

}  // namespace kov::screen
