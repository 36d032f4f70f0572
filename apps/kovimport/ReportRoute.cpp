/*
 * Prints a positional report file: the spec is read and checked, its query runs through the SQLite
 * shell in CSV mode into RPTQry.out in the report's folder, and those rows, with LF-only line
 * ends, are copied to the root's Qry.txt and printed into the spec's output name plus ".txt".
 * RunQuery builds and runs the shell script and says why a query failed. RunReportFile turns the
 * outcomes into an exit status. A missing data set still prints a report from no rows, and a shell
 * that did not finish prints nothing.
 */
#include "apps/kovimport/ReportRoute.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/data/ShellScript.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/StatementScan.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"
#include "core/report/ReportEngine.h"
#include "core/report/ReportSpec.h"
#include "core/text/TextDecoding.h"

namespace kov::kovimport {

namespace {

// Each message goes to standard error, on a line of its own, after the program's name.
void Say(const QString& text) {
    std::fprintf(stderr, "kovimport: %s\n", qPrintable(text));
}

// A file that cannot be opened reads as an empty array, which later stands for a result with no
// rows.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shell's output as lines ending at LF, each without the CR the shell writes before it.
QByteArray WithoutCarriageReturns(const QByteArray& raw) {
    QByteArray lines;
    lines.reserve(raw.size());
    // Each piece up to an LF, and a last piece without one, ends with a single LF. Example:
    // "a\r\nb" gives "a\nb\n". Empty input gives empty output.
    for (qsizetype start = 0; start < raw.size();) {
        qsizetype end = raw.indexOf('\n', start);
        if (end < 0) end = raw.size();
        // The end > start test stops an empty line from reading the byte before it. Only a CR
        // directly before the LF is dropped.
        const qsizetype stop = end > start && raw[end - 1] == '\r' ? end - 1 : end;
        lines.append(raw.constData() + start, stop - start);
        lines.append('\n');
        start = end + 1;
    }
    return lines;
}

// Runs the query into the raw output; false when it failed (the reasons said on standard error).
// shellDied: the shell did not finish, and no raw output stands.
bool RunQuery(const QString& query, const QString& dataSet, const QDir& folder, const QString& root,
              const QString& programFolder, Platform& platform, bool& shellDied) {
    const QString rawOutput = folder.filePath(QStringLiteral("RPTQry.out"));
    // The old output is removed first, so rows from an earlier run can never pass for this query's
    // rows.
    QFile::remove(rawOutput);
    const QString shell = sqliteshell::Locate(programFolder);
    if (shell.isEmpty()) {
        Say(QStringLiteral("the SQLite shell (sqlite3) cannot be found"));
        return false;
    }
    const statementscan::ShellText sent = statementscan::CloseLastStatement(query);
    shellscript::ShellRun run;
    run.programFolder = programFolder;
    run.shell = shell;
    run.dataSet = dataSet;
    run.scriptFile = folder.filePath(root + QLatin1String("Qry.sql"));
    // The script switches the shell to CSV, sends its rows to the raw output file, runs the query
    // and quits.
    run.script = (QLatin1String(".mode csv\n.output ") + sqltext::DotArgument(rawOutput) + QLatin1Char('\n') +
                  sent.text + QLatin1String("\n.quit\n"))
                     .toUtf8();
    run.commandScript = folder.filePath(QStringLiteral("RPTQry.cmd"));
    // The shell writes its rows to the raw output itself; what it says besides goes here.
    run.outputFile = folder.filePath(QStringLiteral("RPTQry.err"));
    // The semaphore file's name comes from the current time, and the file lives in the program
    // folder.
    run.semaphore = QDir(programFolder).filePath(workfiles::SemaphoreName(platform.Now().time()));
    run.sent = sent;
    run.linesBefore = 2;  // ".mode csv", ".output"
    run.workFiles = QStringList{run.outputFile};
    const shellscript::ShellOutcome outcome = shellscript::RunShell(run);
    // When the shell did not finish, the raw output is removed and shellDied tells the caller to
    // print nothing.
    if (!outcome.finished) {
        Say(outcome.failure + QLatin1String("; the report is not printed"));
        QFile::remove(rawOutput);
        shellDied = true;
        return false;
    }
    bool ok = true;
    // Every non-blank line of the outcome's output is reported as a query failure. The raw output
    // stays, so the report still prints whatever rows it holds.
    for (const QByteArray& line : outcome.output.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        Say(QStringLiteral("the query failed: ") + QString::fromUtf8(line).trimmed());
        ok = false;
    }
    return ok;
}

}  // namespace

int RunReportFile(const QString& reportFile, const QString& programFolder, Platform& platform, bool batch) {
    QFile file(reportFile);
    if (!file.open(QIODevice::ReadOnly)) {
        Say(QStringLiteral("the report file %1 cannot be read").arg(reportFile));
        return 1;
    }
    // Notes from the spec are only reported. Printing stops only when the spec is incomplete.
    const report::ReportSpec spec = report::ReadPositionalSpec(DecodeFileText(file.readAll()));
    file.close();
    for (const QString& note : spec.notes) Say(reportFile + QLatin1String(": ") + note);
    if (!spec.complete) {
        Say(QStringLiteral("the report file %1 ends before all its values; nothing is printed").arg(reportFile));
        return 1;
    }

    const QFileInfo info(reportFile);
    const QDir folder(info.absolutePath());
    // The root is the name up to its first dot. Example: "sales.v2.rpt" gives "sales", so the
    // result goes to salesQry.txt and the script to salesQry.sql.
    const QString root = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QString queryResult = folder.filePath(root + QLatin1String("Qry.txt"));
    const QString output = folder.filePath(spec.outputName + QLatin1String(".txt"));
    // A source that starts with "/" is taken as it stands. Any other source is resolved in the
    // report's folder.
    const QString dataSet = workfiles::FileSystemPath(
        spec.source.startsWith(QLatin1Char('/')) ? spec.source : folder.filePath(spec.source));

    bool ok = true;
    if (spec.source.isEmpty() || !QFileInfo(dataSet).isFile()) {
        Say(QStringLiteral("the data set %1 does not exist; the report holds only its headings").arg(dataSet));
        // Removing the raw output leaves no rows, so the report prints with its headings only and
        // the run ends with status 1.
        QFile::remove(folder.filePath(QStringLiteral("RPTQry.out")));
        ok = false;
    } else {
        bool shellDied = false;
        ok = RunQuery(spec.query, dataSet, folder, root, programFolder, platform, shellDied);
        if (shellDied) {
            // A result left by an earlier run is no data of this one.
            QFile::remove(queryResult);
            return 1;
        }
    }
    const QByteArray data = WithoutCarriageReturns(ReadBytes(folder.filePath(QStringLiteral("RPTQry.out"))));

    QFile out(output);
    // The query result is written before the output is opened. Because of the && short-circuit,
    // the output file is never opened when the result cannot be written.
    const bool written = shellscript::WriteFile(queryResult, data) &&
                         out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
        report::PrintReport(spec, report::kConverterRules, report::DecodeData(data), out, platform.Now(), output);
        out.close();
    }
    if (!written || out.error() != QFileDevice::NoError) {
        Say(QStringLiteral("cannot write %1: %2").arg(written ? output : queryResult, out.errorString()));
        platform.MessageBox(QStringLiteral("in getrpt.try_it "), QStringLiteral("kovimport"), MessageButtons::Ok,
                            MessageIcon::Error);
        return 1;
    }
    // In batch mode the printed report is not opened.
    if (!batch) platform.OpenDocument(output);
    // A missing data set or a failed query still gives status 1, even though the report was
    // written.
    return ok ? 0 : 1;
}

}  // namespace kov::kovimport
