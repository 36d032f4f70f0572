#pragma once
// kovschema's runs of the SQLite shell: the suite's runner with work files named by full path in
// the program folder, CSV output and the result copy on one line.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kov::schema {

struct SchemaRun {
    QByteArray output;  // the shell's output, its error lines marked
    QString errorLine;  // the first error line; empty when every statement ran
};

// Runs sql against dataSet: "XQLqry.sql", "XQLrun.cmd", "XQLrun.out" and "XQLrun.txt" in folder,
// the semaphore named by now. "XQLrun.txt" receives the output as one line (line ends and tabs
// as blanks, runs of blanks as one).
SchemaRun RunSchemaSql(const QString& folder, const QString& dataSet, const QString& sql, const QDateTime& now);

// The output as "XQLrun.txt" holds it.
QByteArray OneLine(const QByteArray& output);

// The work files of folder and the semaphores left in folder and in the current folder.
void DeleteSchemaWorkFiles(const QString& folder);

}  // namespace kov::schema
