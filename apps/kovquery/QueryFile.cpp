#include "apps/kovquery/QueryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/data/WorkFiles.h"

namespace kov::kovquery {

QString InformationText() {
    const QString version =
        QStringLiteral("%1.%2.%3").arg(KOV_VERSION_MAJOR).arg(KOV_VERSION_MINOR).arg(KOV_VERSION_PATCH);
    return QString(43, QLatin1Char(' ')) + QLatin1String("KOV XQL Query Beta V") + version +
           QLatin1Char('\n') +
           QLatin1String(
               "SQLite query processor. Uses KOV XQL files. XQL files are text files with simple format.\n"
               "The first line in the file must specify the path\\name of a SQLite database. The following "
               "lines\n"
               "are lines with SQLite dot commands and standard SQL statements. Each statement is terminated "
               "with a semi-colon. The SQL results of the query are placed in the same folder as the source "
               "file \n"
               "with a name in the format: [source file root name].txt. ");
}

// Relative names are taken against the program folder unless they say "here" with ".\" or "./".
static QString AbsoluteName(const QString& name, const QString& programFolder) {
    const bool hasDrive = name.indexOf(QLatin1Char(':')) >= 1;
    const bool absolute = hasDrive || name.startsWith(QLatin1Char('/')) ||
                          name.startsWith(QLatin1Char('\\')) || name.contains(QLatin1String(".\\")) ||
                          name.contains(QLatin1String("./"));
    const QString path = workfiles::FileSystemPath(absolute ? name : programFolder + QLatin1Char('/') + name);
    return QFileInfo(path).absoluteFilePath();
}

QString FindQueryFile(const QString& commandLine, const QString& programFolder) {
    const QString name = commandLine.trimmed();
    if (name.isEmpty()) return {};
    const QString path = AbsoluteName(name, programFolder);
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace kov::kovquery
