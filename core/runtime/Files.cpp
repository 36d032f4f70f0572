/*
 * Maps file names as written in process files (backslashes, drive letters, any letter case) onto
 * paths of this file system, finds and reads files, and splits a path into the path variables.
 * MapPath is the one place that does the mapping: WithoutDrive turns the separators and drive into
 * a rooted path, the path is made absolute and clean, and ResolveCase then fixes each component's
 * case against what is on disk. PathInFolder, LocateFileIn, LocateFile, FileExists and
 * ReadWholeFile all pass through MapPath.
 */
#include "core/runtime/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/runtime/Runtime.h"

namespace kov {

namespace {

// Only a letter followed by a colon at the very start counts: "c:x" is a drive, "1:x" and ":x" are
// not.
bool StartsWithDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// Walks a path from its start (the root, or the current folder for a relative path); a component
// that does not exist as written is looked for without regard to case. Once nothing matches, the
// rest stays as written.
QString ResolveCase(const QString& path) {
    // An existing path skips the walk. Example: "/home/u/Prcs/Main.prc" with
    // "/home/u/prcs/main.prc" on disk gives "/home/u/prcs/main.prc" after two case-blind lookups.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // SkipEmptyParts drops the leading empty piece of a rooted path, so the root is put back here
    // by hand.
    QString done = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        QString next = done + part;
        // "." and ".." are taken as written because the folder listing below leaves them out and
        // could never match them.
        if (!QFileInfo::exists(next) && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QStringList entries = QDir(done.isEmpty() ? QStringLiteral(".") : done)
                                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot,
                                                       QDir::Name);
            QString match;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
            // With no match, the remaining components are appended unchanged from this point, so
            // the caller still gets a full path.
            if (match.isEmpty()) return done + parts.mid(i).join(QLatin1Char('/'));
            next = done + match;
        }
        done = next;
        // The separator goes only between components, so the result never ends in "/".
        if (i + 1 < parts.size()) done += QLatin1Char('/');
    }
    return done;
}

// "\" made "/", and a leading drive "X:" made the root.
QString WithoutDrive(const QString& name) {
    // Example: "C:\prcs\a.prc" becomes "/prcs/a.prc", and "C:a.prc" becomes "/a.prc".
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (StartsWithDrive(path)) {
        path = path.mid(2);
        if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    }
    return path;
}

}  // namespace

QString MapPath(const QString& name) {
    if (name.isEmpty()) return {};
    QString path = WithoutDrive(name);
    // Relative names are joined to the process's current folder, not to the program folder;
    // cleanPath then removes "." and ".." before the case is resolved.
    if (!path.startsWith(QLatin1Char('/'))) path = QDir::currentPath() + QLatin1Char('/') + path;
    return ResolveCase(QDir::cleanPath(path));
}

// Relative names stay relative, so ResolveCase starts its walk from ".".
QString MapName(const QString& name) { return ResolveCase(WithoutDrive(name)); }

bool IsRootedName(const QString& name) {
    return name.indexOf(QLatin1Char(':')) >= 1 || name.startsWith(QLatin1Char('/'));
}

QString InProgramFolder(const Runtime& runtime, const QString& name) {
    const QString& folder = runtime.ProgramFolder();
    if (folder.isEmpty()) return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString PathInFolder(const QString& folder, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return {};
    // ".\" (or "./") names the current folder on purpose.
    if (IsRootedName(trimmed) || trimmed.contains(QLatin1String(".\\")) || trimmed.contains(QLatin1String("./")) ||
        folder.isEmpty())
        return MapPath(trimmed);
    return MapPath(folder.endsWith(QLatin1Char('/')) ? folder + trimmed : folder + QLatin1Char('/') + trimmed);
}

QString LocateFileIn(const QString& folder, const QString& name) {
    const QString path = PathInFolder(folder, name);
    return FileExists(path) ? path : QString();
}

QString LocateFile(const Runtime& runtime, const QString& name) {
    return LocateFileIn(runtime.ProgramFolder(), name);
}

bool FileExists(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    // The path is mapped again here, so a name as written can be tested without mapping it first.
    return QFileInfo(MapPath(path)).isFile();
}

QString ReadWholeFile(const Runtime& runtime, const QString& name) {
    // The located file is the one read: a relative name means the program folder's file even
    // when the current folder is elsewhere.
    const QString located = LocateFile(runtime, name);
    if (located.isEmpty()) return {};
    QFile file(located);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = DecodeFileText(file.readAll());
    // Only one trailing CR LF CR LF is removed; a single final line break stays.
    if (text.endsWith(QLatin1String("\r\n\r\n"))) text.chop(4);
    return text;
}

void SplitPath(Runtime& runtime, const QString& path) {
    QString drive, folder, root, name, extent;
    QString rest = path;
    // The drive is everything up to and including the first colon, wherever that colon stands.
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        drive = rest.left(colon + 1);
        rest = rest.mid(colon + 1);
    }
    for (;;) {
        int separator = rest.indexOf(QLatin1Char('\\'));
        const int slash = rest.indexOf(QLatin1Char('/'));
        // The nearer of "\" and "/" is taken, so mixed separators split in order.
        if (separator < 0 || (slash >= 0 && slash < separator)) separator = slash;
        if (separator < 0) break;
        folder += rest.left(separator + 1);
        rest = rest.mid(separator + 1);
    }
    // Example: "C:\prcs\Main.prc" gives drive "C:", path "\prcs", name "Main.prc", root "Main" and
    // extent "prc".
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    name = rest;
    const int dot = rest.indexOf(QLatin1Char('.'));
    // The first dot splits the name, so "a.b.c" gives root "a" and extent "b.c"; a name that
    // starts with a dot or has none leaves root and extent empty.
    if (dot >= 1) {
        root = rest.left(dot);
        extent = rest.mid(dot + 1);
    }
    RuntimeState& state = runtime.state();
    state.Var(Variable::Drive) = drive.trimmed();
    state.Var(Variable::Path) = folder.trimmed();
    state.Var(Variable::Root) = root.trimmed();
    state.Var(Variable::Name) = name.trimmed();
    state.Var(Variable::Extent) = extent.trimmed();
}

}  // namespace kov
