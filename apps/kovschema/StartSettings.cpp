/*
 * Works out the background picture and label colour for the record-set master. The first
 * command-line piece names the picture, and the second sets a colour when it contains "&H".
 * "kovinit.txt" in the folder can then replace the picture through allback= or kovschemaback=
 * lines that name an existing picture file.
 */
#include "apps/kovschema/StartSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/data/WorkFiles.h"
#include "core/runtime/Files.h"
#include "core/text/Number.h"

namespace kov::schema {

namespace {

bool IsPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const QString name = info.fileName();
    // The kind is everything after the first dot; for example, "a.b.jpg" gives "b.jpg", which is
    // not accepted.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    static const QStringList kinds{QStringLiteral("jpg"), QStringLiteral("gif"), QStringLiteral("wmf"),
                                   QStringLiteral("emf"), QStringLiteral("ico")};
    return kinds.contains(name.mid(dot + 1).toLower());
}

}  // namespace

QStringList SplitCommandLine(const QString& commandLine) {
    // For example, "back.jpg,&HFF" gives "back.jpg" and "&HFF"; a "/" inside a path also cuts it.
    return commandLine.trimmed().split(QRegularExpression(QStringLiteral("[,;/]")));
}

StartSettings ReadStartSettings(const QString& folder, const QString& commandLine) {
    StartSettings settings;
    const QStringList pieces = SplitCommandLine(commandLine);
    const QString picture = pieces.value(0).trimmed();
    if (!picture.isEmpty()) settings.picture = LocateFileIn(folder, picture);
    QString colour = pieces.value(1).trimmed();
    if (colour.contains(QLatin1String("&H"))) {
        // One surrounding quote on each side is stripped before the number is read; the value is
        // then narrowed to 32 bits.
        if (colour.startsWith(QLatin1Char('"'))) colour.remove(0, 1);
        if (colour.endsWith(QLatin1Char('"'))) colour.chop(1);
        settings.labelColour = qint32(qint64(ReadNumber(colour)));
    }

    const QFileInfo init(QDir(folder).filePath(QStringLiteral("kovinit.txt")));
    if (!init.isFile()) return settings;
    QFile file(init.filePath());
    if (!file.open(QIODevice::ReadOnly)) return settings;
    QString allBack, ownBack;
    // At most 1 MiB of the file is read.
    const QString text = workfiles::DecodeText(file.read(1 << 20));
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines with no "=", or that start with it, are skipped.
        if (equals < 1) continue;
        const QString key = line.left(equals + 1).toLower();
        const QString value = line.mid(equals + 1);
        if (key != QLatin1String("allback=") && key != QLatin1String("kovschemaback=")) continue;
        if (value.trimmed().isEmpty() || !IsPicture(LocateFileIn(folder, value))) continue;
        (key == QLatin1String("allback=") ? allBack : ownBack) = value;
    }
    // allback= wins over kovschemaback=, and either one replaces a picture given on the command
    // line.
    const QString back = allBack.isEmpty() ? ownBack : allBack;
    if (!back.isEmpty()) settings.picture = LocateFileIn(folder, back);
    return settings;
}

}  // namespace kov::schema
