/*
 * Implements the --icons mode, which renders every built-in icon at 64 x 64 into PNG files in a
 * chosen folder and writes an HTML page that shows them in rows of eight. RunIconFolder checks the
 * arguments and builds an offscreen application before it calls WriteIconFolder. That function
 * creates the folder, writes the pictures and then the index, and stops at the first failure with
 * its reason.
 */
#include "screen/icons/IconFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>
#include <cstdio>

#include "screen/icons/BuiltinIcons.h"

namespace kov::screen {

namespace {

constexpr int kSheetSize = 64;
constexpr int kColumns = 8;

QString IndexPage(const QStringList& names) {
    QString page;
    QTextStream out(&page);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Built-in icons</title>\n"
           "<style>body{font-family:sans-serif}td{text-align:center;padding:8px 12px}"
           "img{width:64px;height:64px}</style></head>\n<body>\n<h1>Built-in icons</h1>\n"
           "<p>Write a name in a picture field (any case) or in imgin= (upper case).</p>\n<table>\n";
    for (int i = 0; i < names.size(); ++i) {
        // A row opens at every multiple of eight and closes after its eighth cell or the last
        // name: with 10 names, rows open at 0 and 8 and close after 7 and 9.
        if (i % kColumns == 0) out << "<tr>";
        out << "<td><img src=\"" << names[i] << ".png\" alt=\"" << names[i] << "\"><br>" << names[i]
            << "</td>";
        if (i % kColumns == kColumns - 1 || i == names.size() - 1) out << "</tr>\n";
    }
    out << "</table>\n</body></html>\n";
    return page;
}

}  // namespace

bool WriteIconFolder(const QString& folder, QString& error) {
    const QDir dir(folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    const QStringList names = BuiltinIconNames();
    for (const QString& name : names) {
        const QString file = dir.filePath(name + QStringLiteral(".png"));
        // A failed save stops the run at once and leaves the files already written in place.
        if (!BuiltinIcon(name, QSize(kSheetSize, kSheetSize)).save(file, "PNG")) {
            error = QStringLiteral("cannot write %1").arg(file);
            return false;
        }
    }
    QFile index(dir.filePath(QStringLiteral("index.html")));
    // Truncate replaces an earlier index, and a write result of -1 counts as a failure.
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        index.write(IndexPage(names).toUtf8()) < 0) {
        error = QStringLiteral("cannot write %1").arg(index.fileName());
        return false;
    }
    return true;
}

std::optional<int> RunIconFolder(int argc, char** argv) {
    // No value tells the caller this is not icon mode, so the normal start goes on.
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != QLatin1String("--icons")) return std::nullopt;
    if (argc != 3) {
        std::fputs("usage: kov --icons FOLDER\n", stderr);
        return 2;
    }
    // Pictures are drawn into files only: no window system is asked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the program name reaches Qt. The count is a variable that outlives the application,
    // because QGuiApplication keeps a reference to it.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    QString error;
    if (!WriteIconFolder(QString::fromLocal8Bit(argv[2]), error)) {
        std::fprintf(stderr, "kov: %s\n", qPrintable(error));
        // The exit code is 1 for a write failure, 2 for a wrong argument count and 0 on success.
        return 1;
    }
    return 0;
}

}  // namespace kov::screen
