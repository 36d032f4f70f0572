/*
 * Builds the text of the information box: a title line, indented by 43 blanks, carrying the
 * version made from the three build version numbers, then the usage of XQL query files.
 */
#include "apps/kovquery/QueryFile.h"

namespace kov::kovquery {

QString InformationText() {
    const QString version =
        QStringLiteral("%1.%2.%3").arg(KOV_VERSION_MAJOR).arg(KOV_VERSION_MINOR).arg(KOV_VERSION_PATCH);
    // The 43 leading blanks are fixed and do not follow the title's length.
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

}  // namespace kov::kovquery
