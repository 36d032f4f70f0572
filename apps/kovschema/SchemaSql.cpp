/*
 * Runs SQL through the SQLite shell for kovschema with the suite's shared runner, and removes the
 * work files it leaves. RunSchemaSql closes the SQL's last statement, wraps it in a CSV-mode
 * script ending in .quit, fills a ShellRun with work-file paths in folder and runs it. The result
 * copy is written in the OneLine form.
 */
#include "apps/kovschema/SchemaSql.h"

#include <QDir>

#include "core/data/ShellScript.h"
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
        // Line ends and tabs become blanks, and each run of blanks shrinks to one; "a\r\n\tb"
        // becomes "a b".
        const char blank = (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
        if (blank == ' ' && line.endsWith(' ')) continue;
        line += blank;
    }
    return line;
}

SchemaRun RunSchemaSql(const QString& folder, const QString& dataSet, const QString& sql, const QDateTime& now) {
    const QDir dir(folder);
    const statementscan::ShellText sent = statementscan::CloseLastStatement(sql);
    const QString script = QLatin1String(".mode csv \r\n") + sent.text + QLatin1String("\r\n.quit\r\n");
    KOV_TRACE(QLatin1String("kovschema sql: ") + sql);
    shellscript::ShellRun shellRun;
    // kov runs from the same folder share these names: the folder's lock.
    shellRun.programFolder = folder;
    shellRun.shell = sqliteshell::Locate(folder);
    shellRun.dataSet = FileSystemPath(dataSet);
    shellRun.scriptFile = dir.filePath(kScript);
    shellRun.script = script.toUtf8();
    shellRun.commandScript = dir.filePath(kCommandScript);
    shellRun.outputFile = dir.filePath(kOutput);
    shellRun.semaphore = dir.filePath(SemaphoreName(now.time()));
    // Several statements in one run ask the runner for line buffering.
    shellRun.lineBuffered = sent.shape.severalStatementsInOneRun;
    shellRun.sent = sent;
    shellRun.linesBefore = 1;  // ".mode csv"
    shellRun.onFailure = shellscript::OnFailure::Report;
    shellRun.resultCopy = dir.filePath(kResultCopy);
    shellRun.copyForm = OneLine;
    const shellscript::ShellOutcome outcome = shellscript::RunShell(shellRun);

    SchemaRun run;
    // A finished run whose output could not be read gives only an error line. An unfinished run
    // falls through with whatever output it has.
    if (!outcome.outputRead && outcome.finished) {
        run.errorLine = QStringLiteral("SQL error: the shell's output could not be read");
        return run;
    }
    run.output = outcome.output;
    if (!outcome.errorLines.isEmpty()) run.errorLine = outcome.errorLines.first();
    return run;
}

void DeleteSchemaWorkFiles(const QString& folder) {
    const QDir dir(folder);
    shellscript::RemoveWorkFiles(
        folder, {dir.filePath(kScript), dir.filePath(kOutput), dir.filePath(kCommandScript), dir.filePath(kResultCopy)},
        {folder, QStringLiteral(".")});
}

}  // namespace kov::schema
