#include "core/data/QueryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/data/ShellScript.h"
#include "core/data/SqliteShell.h"
#include "core/data/StatementScan.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"
#include "core/text/TextDecoding.h"

namespace kov::queryfile {

Outcome RunQueryFile(const QString& queryFile, const QString& programFolder, Platform& platform,
                     const Options& options, QString* failure) {
    const QFileInfo info(queryFile);
    const QString root = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QString resultPath = QDir(info.absolutePath()).filePath(root + QLatin1String(".txt"));
    const QString statementFile = root + QLatin1String(".qry");
    const QDir programDir(programFolder);
    const QString commandScript = programDir.filePath(root + QLatin1String(".cmd"));
    const QString semaphore = programDir.filePath(workfiles::SemaphoreName(platform.Now().time()));

    QFile file(queryFile);
    if (!file.open(QIODevice::ReadOnly)) return kUnreadable;
    // A query file written on Windows (Windows-1252) reaches the shell as UTF-8, as the data are.
    const QByteArray content = DecodeFileText(file.readAll()).toUtf8();
    file.close();
    // Line 1 names the data set; the rest goes to the shell unchanged.
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
    }
    const QString dataSet = lines.isEmpty() ? QString() : workfiles::DecodeText(lines.first());
    QByteArray statements;
    for (qsizetype i = 1; i < lines.size(); ++i) statements += lines[i] + "\r\n";
    // As in the runtime: a last statement without its ";" gets one, one ending inside a /* comment is
    // left out; the bytes before stay as they are.
    const statementscan::ShellText sent = statementscan::CloseLastStatement(workfiles::DecodeText(statements));
    if (sent.closed) statements += ";";
    if (sent.LeftOut()) {
        qsizetype cut = 0;
        for (int line = 1; line < sent.lastStatementLine; ++line) cut = statements.indexOf('\n', cut) + 1;
        statements.truncate(cut);
    }
    statements += "\r\n";

    const QStringList folders = options.shellFolders.isEmpty() ? QStringList{programFolder} : options.shellFolders;
    const QString shell =
        sqliteshell::Locate(folders, {QStringLiteral("sqlite.exe"), QStringLiteral("sqlite3.exe")});
    if (shell.isEmpty()) {
        shellscript::WriteFile(statementFile, statements);
        return kNoShell;
    }

    shellscript::ShellRun run;
    // Runtimes and query runs of one program folder take turns, as their semaphores meet there.
    run.programFolder = programFolder;
    run.shell = shell;
    run.dataSet = workfiles::FileSystemPath(dataSet);
    run.scriptFile = statementFile;
    run.script = statements;
    run.commandScript = commandScript;
    run.outputFile = resultPath;
    run.semaphore = semaphore;
    run.lineBuffered = sent.shape.severalStatementsInOneRun;
    run.sent = sent;
    // The result beside the query file is what the user opens: a half one must not stand there.
    run.onFailure = shellscript::OnFailure::Remove;
    if (!options.keepWorkFiles) run.workFiles = QStringList{commandScript, statementFile};

    platform.ProcessEvents();
    const shellscript::ShellOutcome outcome = shellscript::RunShell(run, [&] { platform.ProcessEvents(); });
    platform.ProcessEvents();
    if (outcome.finished) return kDone;
    if (failure) *failure = outcome.failure;
    return kCutOff;
}

}  // namespace kov::queryfile
