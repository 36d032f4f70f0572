#include "core/data/SqlRunner.h"

#include <QDir>
#include <QFile>

#include "core/data/ShellScript.h"
#include "core/data/SqliteShell.h"
#include "core/data/StatementScan.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

using namespace workfiles;

void RunSql(Runtime& runtime, const QString& dataSetName) {
    const QString dataSet = dataSetName;  // may be the current data set, which events can change
    RuntimeState& state = runtime.state();
    state.sqlText = runtime.Substitute(state.sqlText);
    while (state.sqlText.contains(QLatin1String("\\n ")))
        state.sqlText.replace(QLatin1String("\\n "), QLatin1String("\r\n"));

    // Events handled here may run SQL of their own; they do so now, before this run's files are
    // written, and this run keeps its own text.
    const QString sql = state.sqlText;
    runtime.platform().ProcessEvents();
    state.sqlText = sql;

    const QString folder = runtime.ProgramFolder();
    if (!folder.isEmpty()) QDir::setCurrent(folder);

    // Every runtime started from this folder shares the work-file names: one run at a time.
    const FolderLock lock(kLock);

    // A last statement without its ";" would take the ".quit" line in.
    const statementscan::ShellText sent = statementscan::CloseLastStatement(state.sqlText);
    const QString script = QLatin1String(".separator , \r\n") + sent.text + QLatin1String("\r\n.quit\r\n");
    KOV_TRACE(QLatin1String("sql: ") + state.sqlText);
    const QString semaphore = SemaphoreName(runtime.platform().Now().time());
    const std::optional<QByteArray> raw = shellscript::RunShell(
        {sqliteshell::Locate(folder), FileSystemPath(dataSet), kScript, script.toUtf8(), kCommandScript, kOutput,
         semaphore, sent.shape.severalStatementsInOneRun});
    if (raw) {
        const QByteArray marked = sqliteshell::MarkErrorLines(*raw, sent, 1);  // after ".separator"
        if (marked.size() != raw->size()) shellscript::WriteFile(kOutput, marked);
        shellscript::WriteFile(kResultCopy, marked);
    }

    if (const std::optional<QString> first = ReadFirstLine(kResultCopy)) state.recordLine = *first;
    state.Mem(0) = state.recordLine;
    QFile::remove(semaphore);
}

void DeleteWorkFiles(Runtime& runtime) {
    if (!runtime.state().deleteWorkFiles) return;
    const QString folder = runtime.ProgramFolder();
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    const FolderLock lock(kLock);
    for (const QString& name : {kScript, kOutput, kCommandScript, kResultCopy}) QFile::remove(name);
    const QDir here(QStringLiteral("."));
    for (const QString& name : here.entryList({QStringLiteral("x*.sem")}, QDir::Files)) QFile::remove(name);
}

void InstallSqlRunner(Runtime& runtime) {
    runtime.SetSqlRunner({RunSql, DeleteWorkFiles});
}

}  // namespace kov
