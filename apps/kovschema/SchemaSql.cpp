#include "apps/kovschema/SchemaSql.h"

#include <QDir>
#include <QFile>

#include "core/data/ShellScript.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/StatementScan.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Trace.h"

namespace kov::schema {

using namespace workfiles;

QByteArray OneLine(const QByteArray& output) {
    QByteArray line;
    line.reserve(output.size());
    for (const char c : output) {
        const char blank = (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
        if (blank == ' ' && line.endsWith(' ')) continue;
        line += blank;
    }
    return line;
}

SchemaRun RunSchemaSql(const QString& folder, const QString& dataSet, const QString& sql, const QDateTime& now) {
    const QDir dir(folder);
    // kov runs from the same folder share these names: one run at a time.
    const FolderLock lock(dir.filePath(kLock));

    const statementscan::ShellText sent = statementscan::CloseLastStatement(sql);
    const QString script = QLatin1String(".mode csv \r\n") + sent.text + QLatin1String("\r\n.quit\r\n");
    const QString semaphore = dir.filePath(SemaphoreName(now.time()));
    KOV_TRACE(QLatin1String("kovschema sql: ") + sql);
    const std::optional<QByteArray> raw = shellscript::RunShell(
        {sqliteshell::Locate(folder), FileSystemPath(dataSet), dir.filePath(kScript), script.toUtf8(),
         dir.filePath(kCommandScript), dir.filePath(kOutput), semaphore, sent.shape.severalStatementsInOneRun});
    QFile::remove(semaphore);

    SchemaRun run;
    if (!raw) {
        run.errorLine = QStringLiteral("SQL error: the shell's output could not be read");
        return run;
    }
    run.output = sqliteshell::MarkErrorLines(*raw, sent, 1);  // after ".mode csv"
    if (run.output.size() != raw->size()) shellscript::WriteFile(dir.filePath(kOutput), run.output);
    shellscript::WriteFile(dir.filePath(kResultCopy), OneLine(run.output));
    for (const QByteArray& line : run.output.split('\n')) {
        const QString text = DecodeText(line).trimmed();
        if (sqltext::IsErrorLine(text)) {
            run.errorLine = text;
            break;
        }
    }
    return run;
}

void DeleteSchemaWorkFiles(const QString& folder) {
    const QDir dir(folder);
    const FolderLock lock(dir.filePath(kLock));
    for (const QString& name : {kScript, kOutput, kCommandScript, kResultCopy}) QFile::remove(dir.filePath(name));
    for (const QDir& place : {dir, QDir(QStringLiteral("."))})
        for (const QString& name : place.entryList({QStringLiteral("x*.sem")}, QDir::Files))
            QFile::remove(place.filePath(name));
}

}  // namespace kov::schema
