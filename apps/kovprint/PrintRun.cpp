/*
 * Prints report files one at a time and tidies up after them. RunReport reads an .rpt file into a
 * ReportSpec and gets its data either by running the spec's query through the SQLite shell
 * (RunQuery) or by reading a plain data file. It hands those bytes to the report engine, which
 * writes the output beside the report file. Problems go to standard error and make the result
 * false, yet the report is still printed wherever it can be. The query result file recorded in
 * RunFiles is shared with CleanUp, which waits and then removes it together with the shell's work
 * files.
 */
#include "apps/kovprint/PrintRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "core/data/ShellScript.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/StatementScan.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"
#include "core/report/ReportEngine.h"
#include "core/report/ReportSpec.h"
#include "core/runtime/Files.h"
#include "core/text/TextDecoding.h"

namespace kov::kovprint {

namespace {

// Default wait, in milliseconds, before CleanUp removes files.
constexpr int kCleanUpWaitMs = 9100;

void Say(const QString& text) {
    std::fprintf(stderr, "kovprint: %s\n", qPrintable(text));
}

// A file that cannot be opened gives empty bytes, and ok, when given, tells whether it opened.
QByteArray ReadBytes(const QString& path, bool* ok = nullptr) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok) *ok = opened;
    return opened ? file.readAll() : QByteArray();
}

// Runs the query through the shell into the query result file; returns the result (shell errors
// left out: they are reported, not printed as rows). ok turns false when the query failed; shellDied
// when the shell did not finish, which leaves no query result (and the report is not printed).
QByteArray RunQuery(const QString& query, const QString& dataSet, const QString& queryResult,
                    const QString& programFolder, Platform& platform, bool& ok, bool& shellDied) {
    const QString shell = sqliteshell::Locate(programFolder);
    if (shell.isEmpty()) {
        Say(QStringLiteral("the SQLite shell (sqlite3) cannot be found; the report is printed without data"));
        ok = false;
        return {};
    }
    const statementscan::ShellText sent = statementscan::CloseLastStatement(query);
    shellscript::ShellRun run;
    run.programFolder = programFolder;
    run.shell = shell;
    run.dataSet = dataSet;
    run.scriptFile = workfiles::kScript;
    // The shell gets three parts: a line making commas the column separator, the query with its
    // last statement closed, and .quit.
    run.script = QByteArray(".separator , \n") + sent.text.toUtf8() + QByteArray("\n.quit\n");
    run.commandScript = workfiles::kCommandScript;
    run.outputFile = workfiles::kOutput;
    // The semaphore name is built from the current time of day.
    run.semaphore = workfiles::SemaphoreName(platform.Now().time());
    run.sent = sent;
    run.linesBefore = 1;  // ".separator"
    const shellscript::ShellOutcome outcome = shellscript::RunShell(run);
    if (!outcome.finished) {
        Say(QStringLiteral("%1; the report is not printed").arg(outcome.failure));
        // A result left by an earlier run is no data of this one.
        QFile::remove(queryResult);
        ok = false;
        shellDied = true;
        return {};
    }

    QByteArray result = outcome.output;
    // Output is filtered only when it holds an error marker. Each error line is then reported and
    // clears ok, empty lines are dropped, and the remaining lines are kept as rows.
    if (result.contains("SQL error") || result.contains("incomplete SQL")) {
        QByteArray rows;
        for (const QByteArray& line : result.split('\n')) {
            if (sqltext::IsErrorLine(QString::fromUtf8(line))) {
                Say(QStringLiteral("the query failed: ") + QString::fromUtf8(line).trimmed());
                ok = false;
            } else if (!line.isEmpty()) {
                rows += line + '\n';
            }
        }
        result = rows;
    }
    // The result is written even after a query error. A failed write is reported but leaves ok
    // unchanged.
    if (!shellscript::WriteFile(queryResult, result)) Say(QStringLiteral("cannot write ") + queryResult);
    return result;
}

}  // namespace

QString InformationText() {
    const QString version =
        QStringLiteral("%1.%2.%3").arg(KOV_VERSION_MAJOR).arg(KOV_VERSION_MINOR).arg(KOV_VERSION_PATCH);
    return QLatin1String("kovprint ") + version +
           QLatin1String(
               "\nColumnar report printer. Prints the reports described by the .rpt files given on the "
               "command line,\nwith control breaks and totals, into text files beside them. The data "
               "come from SQLite\ndata sets or from .csv files.");
}

QStringList ReportNames(const QStringList& arguments, const QString& programFolder) {
    static const QRegularExpression kSeparators(QStringLiteral("[ ,;\\t\\n]"));
    QStringList names;
    for (QString argument : arguments) {
        // Example: when no file has that name, "a.rpt,,b.rpt" gives a.rpt, an empty name and
        // b.rpt. An existing "my report.rpt" stays whole.
        argument.remove(QLatin1Char('"'));
        if (!argument.isEmpty() && QFileInfo(PathInFolder(programFolder, argument)).isFile())
            names << argument;
        else
            names << argument.split(kSeparators);
    }
    return names;
}

bool RunReport(const QString& reportFile, const QString& programFolder, Platform& platform, RunFiles& files) {
    bool ok = true;
    const QByteArray specBytes = ReadBytes(reportFile, &ok);
    if (!ok) {
        Say(QStringLiteral("the report file %1 cannot be read").arg(reportFile));
        return false;
    }
    const report::ReportSpec spec = report::ReadKeywordSpec(DecodeFileText(specBytes));
    for (const QString& note : spec.notes) Say(reportFile + QLatin1String(": ") + note);

    const QFileInfo info(reportFile);
    const QDir folder(info.absolutePath());
    // Example: "sales.q1.rpt" has the root "sales", so its query result is salesQry.txt beside it.
    const QString root = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QString output =
        folder.filePath(spec.outputName + (spec.html ? QLatin1String(".htm") : QLatin1String(".txt")));

    QByteArray data;
    // There are three kinds of source: none, a data set queried through the shell, or any other
    // file read as it is.
    if (spec.source.isEmpty()) {
        Say(QStringLiteral("%1 names no data source; the report is printed without data").arg(reportFile));
        ok = false;
    } else if (report::IsDataSetSource(spec.source)) {
        const QString dataSet = PathInFolder(programFolder, spec.source);
        files.queryResult = folder.filePath(root + QLatin1String("Qry.txt"));
        if (!QFileInfo(dataSet).isFile()) {
            // A result left by an earlier run is no data of this one.
            QFile::remove(files.queryResult);
            Say(QStringLiteral("the data set %1 does not exist; the report is printed without data").arg(dataSet));
            ok = false;
        } else {
            bool shellDied = false;
            data = RunQuery(spec.query, dataSet, files.queryResult, programFolder, platform, ok, shellDied);
            // Only a shell that did not finish stops before the report is written. Every other
            // failure still prints the report with whatever data there is.
            if (shellDied) return false;
        }
    } else {
        const QString source = PathInFolder(programFolder, spec.source);
        bool read = false;
        data = ReadBytes(source, &read);
        if (!read || !QFileInfo(source).isFile()) {
            Say(QStringLiteral("the data file %1 cannot be read; the report is printed without data").arg(source));
            ok = false;
        }
    }

    QFile out(output);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Say(QStringLiteral("cannot write the report %1").arg(output));
        return false;
    }
    const report::ReportCount count =
        report::PrintReport(spec, report::kPrintRules, report::DecodeData(data), out, platform.Now(), output);
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        Say(QStringLiteral("cannot write the report %1").arg(output));
        ok = false;
    }
    if (count.skipped > 0)
        Say(QStringLiteral("%1: %2 data lines with too few values were skipped").arg(reportFile).arg(count.skipped));
    return ok;
}

void CleanUp(const QString& programFolder, const RunFiles& files, Platform& platform) {
    bool given = false;
    const int wait = qEnvironmentVariableIntValue("KOV_PRINT_WAIT_MS", &given);
    // An unset, unreadable or negative KOV_PRINT_WAIT_MS falls back to 9100 ms.
    platform.Sleep(given && wait >= 0 ? wait : kCleanUpWaitMs);
    // A runtime's run under way keeps its files.
    QStringList workFiles;
    // Each of the three work file names is looked for in both the current folder and the program
    // folder, six paths in all.
    for (const QDir& dir : {QDir(QDir::currentPath()), QDir(programFolder)})
        for (const QString& name : {workfiles::kScript, workfiles::kCommandScript, workfiles::kOutput})
            workFiles << dir.filePath(name);
    shellscript::RemoveWorkFiles(programFolder, workFiles, {QDir::currentPath(), programFolder});
    // Only the last data-set report's query result is known here, because each such report
    // overwrites files.queryResult.
    if (!files.queryResult.isEmpty()) QFile::remove(files.queryResult);
}

}  // namespace kov::kovprint
