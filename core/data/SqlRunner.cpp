#include "core/data/SqlRunner.h"

#include <QDir>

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

    // A last statement without its ";" would take the ".quit" line in.
    const statementscan::ShellText sent = statementscan::CloseLastStatement(state.sqlText);
    const QString script = QLatin1String(".separator , \r\n") + sent.text + QLatin1String("\r\n.quit\r\n");
    KOV_TRACE(QLatin1String("sql: ") + state.sqlText);
    shellscript::ShellRun run;
    // Every runtime started from this folder shares the work-file names: the folder's lock.
    run.programFolder = folder;
    run.shell = sqliteshell::Locate(folder);
    run.dataSet = FileSystemPath(dataSet);
    run.scriptFile = kScript;
    run.script = script.toUtf8();
    run.commandScript = kCommandScript;
    run.outputFile = kOutput;
    run.semaphore = SemaphoreName(runtime.platform().Now().time());
    run.lineBuffered = sent.shape.severalStatementsInOneRun;
    run.sent = sent;
    run.linesBefore = 1;  // ".separator"
    // A shell that did not finish is an SQL error of this run, in its place after the rows it gave.
    run.onFailure = shellscript::OnFailure::Report;
    run.resultCopy = kResultCopy;
    const shellscript::ShellOutcome outcome = shellscript::RunShell(run);

    if (const std::optional<QString> first = FirstLine(outcome.output)) state.recordLine = *first;
    state.Mem(0) = state.recordLine;
}

void DeleteWorkFiles(Runtime& runtime) {
    if (!runtime.state().deleteWorkFiles) return;
    const QString folder = runtime.ProgramFolder();
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    shellscript::RemoveWorkFiles(folder, {kScript, kOutput, kCommandScript, kResultCopy}, {QString()});
}

void InstallSqlRunner(Runtime& runtime) {
    runtime.SetSqlRunner({RunSql, DeleteWorkFiles});
}

}  // namespace kov
