#include "apps/kovimport/Conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

#include "apps/kovimport/CsvReader.h"
#include "apps/kovimport/DbaseReader.h"
#include "apps/kovimport/SqlNames.h"
#include "core/data/ShellScript.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"

namespace kov::kovimport {

namespace {

const QString kTitle = QStringLiteral("kovimport");

void ErrorLine(const QString& text) {
    std::fputs((QStringLiteral("kovimport: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

void FileOpenError(Platform& platform) {
    platform.MessageBox(QStringLiteral("File open error. Probably file dropped from path with spaces in it."),
                        kTitle, MessageButtons::Ok, MessageIcon::Error);
}

// Writes the script in large pieces: a million inserts are written in well under a second.
class ScriptWriter {
public:
    // An empty path writes nothing.
    explicit ScriptWriter(const QString& path) : file_(path) {
        ok_ = !path.isEmpty() && file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    bool ok() const { return ok_; }
    void Line(const QString& line) {
        buffer_ += line.toUtf8();
        buffer_ += '\n';
        if (buffer_.size() > (1 << 20)) Flush();
    }
    bool Finish() {
        Flush();
        file_.close();
        return ok_;
    }

private:
    void Flush() {
        if (ok_ && file_.write(buffer_) != buffer_.size()) ok_ = false;
        buffer_.clear();
    }
    QFile file_;
    QByteArray buffer_;
    bool ok_ = false;
};

// The rows of the fast route: CSV lines of exactly the table's columns, every value quoted.
class RowsFile {
public:
    explicit RowsFile(const QString& path) : writer_(path) {}
    bool ok() const { return writer_.ok(); }
    void Row(const QStringList& values) {
        QString line;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0) line += QLatin1Char(',');
            QString value = values[i];
            value.replace(QLatin1Char('"'), QLatin1String("\"\""));
            line += QLatin1Char('"') + value + QLatin1Char('"');
        }
        writer_.Line(line);
    }
    bool Finish() { return writer_.Finish(); }

private:
    ScriptWriter writer_;
};

// How the rows reach the data set. The script is always written and stays; when the data set is
// new, the shell takes the rows by .import of a work file instead of reading the script, which
// leaves the same data set: the same create, the same rows in the same order, as text, the rows
// the script's inserts would refuse left out.
struct Plan {
    QString create;
    bool fast = false;
    QString rowsFile;
    qint64 refused = 0;  // rows the fast route left out
    QStringList complaints;
};

// SQLite's limit on the columns of a table.
constexpr qsizetype kMaxColumns = 2000;

Plan MakePlan(const SourceNames& names, const QString& programFolder, const QString& create, qsizetype columns) {
    Plan plan;
    plan.create = create;
    plan.fast = !QFileInfo::exists(names.dataSet) && columns > 0 && columns <= kMaxColumns;
    if (plan.fast) plan.rowsFile = QDir(programFolder).filePath(names.root + QLatin1String(".rows"));
    return plan;
}

// "create table T( a TEXT,  b TEXT );" with head after the "(".
QString CreateStatement(const QString& table, const QString& head, const QStringList& columns) {
    QString line = QLatin1String("create table ") + SqlName(table) + QLatin1Char('(') + head;
    for (const QString& column : columns) line += QLatin1Char(' ') + SqlName(column) + QLatin1String(" TEXT, ");
    line.chop(2);
    return line + QLatin1String(" );");
}

// "insert into T values(prefix'a', 'b' );", each value a literal with its apostrophes doubled.
QString InsertStatement(const QString& tableName, const QString& prefix, const QStringList& values) {
    QString line = QLatin1String("insert into ") + tableName + QLatin1String(" values(") + prefix;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) line += QLatin1String(", ");
        line += sqltext::Literal(values[i]);
    }
    return line + QLatin1String(" );");
}

class Progress {
public:
    Progress(bool on, const QString& source) : on_(on), source_(QFileInfo(source).fileName()) {}
    void Row(qint64 count) {
        if (on_ && count % 100000 == 0) Show(count);
    }
    void Done(qint64 count) {
        if (!on_) return;
        Show(count);
        std::fputs("\n", stderr);
    }

private:
    void Show(qint64 count) {
        std::fputs(QStringLiteral("\r%1: %2 rows read").arg(source_).arg(count).toLocal8Bit().constData(), stderr);
    }
    bool on_;
    QString source_;
};

ExitCode RunShell(const SourceNames& names, const QString& programFolder, Platform& platform, qint64 rows,
                  bool rowsMissing, const Plan& plan) {
    const QDir programDir(programFolder);
    // Runs of one program folder take turns, as their semaphores meet there.
    const workfiles::FolderLock lock(programDir.filePath(workfiles::kLock));
    const QString shell = sqliteshell::Locate(
        {QDir::currentPath(), programFolder, QFileInfo(names.source).absolutePath()}, {QStringLiteral("sqlite.exe")});
    if (shell.isEmpty()) {
        platform.MessageBox(QStringLiteral("The SQLite shell sqlite3 cannot be found."), kTitle, MessageButtons::Ok,
                            MessageIcon::Error);
        return kShellFailed;
    }
    const QString output = programDir.filePath(names.root + QLatin1String(".out"));
    const QString semaphore = programDir.filePath(workfiles::SemaphoreName(platform.Now().time()));
    // One transaction: the data set ends as the script alone leaves it, each failing statement
    // undoing only itself. On the fast route a failing create stops the shell before .import could
    // make a table of its own.
    const QString input =
        plan.fast ? QLatin1String(".bail on\nBEGIN;\n") + plan.create + QLatin1String("\n.bail off\n.import --csv ") +
                        sqltext::DotArgument(plan.rowsFile) + QLatin1Char(' ') + sqltext::DotArgument(names.root) +
                        QLatin1String("\nCOMMIT;\n.quit\n")
                  : QLatin1String("BEGIN;\n.read ") + sqltext::DotArgument(names.script) +
                        QLatin1String("\nCOMMIT;\n.quit\n");
    const QString script = shellscript::ShellLine(shell, names.dataSet, names.dotInput, output, false) +
                           shellscript::SemaphoreLine(semaphore) + QLatin1Char('\n');
    QFile::remove(semaphore);
    if (!shellscript::WriteFile(names.dotInput, input.toUtf8()) ||
        !shellscript::WriteFile(names.commandScript, script.toUtf8())) {
        FileOpenError(platform);
        return kFileError;
    }
    const qint64 pid = shellscript::StartScript(names.commandScript);
    const bool came = shellscript::WaitForSemaphore(pid, semaphore);

    QFile outputFile(output);
    const QByteArray said = outputFile.open(QIODevice::ReadOnly) ? outputFile.readAll() : QByteArray();
    outputFile.close();
    for (const QString& path : {semaphore, output, names.commandScript, names.dotInput}) QFile::remove(path);
    if (plan.fast) QFile::remove(plan.rowsFile);

    ShellReport report = ReadShellReport(said, plan.fast ? 3 : 1);
    report.refused += plan.refused;
    report.complaints = plan.complaints + report.complaints;
    const qsizetype shown = qMin<qsizetype>(report.complaints.size(), 20);
    for (qsizetype i = 0; i < shown; ++i) ErrorLine(report.complaints[i]);
    if (report.complaints.size() > shown)
        ErrorLine(QStringLiteral("... and %1 more").arg(report.complaints.size() - shown));
    if (report.tableExisted) ErrorLine(QStringLiteral("the table %1 already exists: the rows were added to it").arg(names.root));
    if (!came || pid < 0 || report.openFailed) {
        ErrorLine(QStringLiteral("the SQLite shell did not finish the data set %1").arg(names.dataSet));
        return kShellFailed;
    }
    const qint64 refused = report.createFailed ? rows : qMin(rows, report.refused);
    ErrorLine(QStringLiteral("%1 rows in, %2 refused").arg(rows - refused).arg(refused));
    return refused > 0 || rowsMissing ? kRowsLost : kDone;
}

}  // namespace

SourceNames DeriveNames(const QString& source, const QString& programFolder) {
    SourceNames names;
    names.source = source;
    const QFileInfo info(source);
    names.root = info.fileName().section(QLatin1Char('.'), 0, 0);
    const QDir programDir(programFolder);
    const bool withFolder = source.contains(QLatin1Char('/'));
    const QDir sourceDir = info.absoluteDir();
    names.script = withFolder ? sourceDir.filePath(names.root + QLatin1String(".sql"))
                              : programDir.filePath(names.root + QLatin1String(".sql"));
    names.dataSet = withFolder ? sourceDir.filePath(names.root + QLatin1String(".db3")) : names.root + QLatin1String(".db3");
    names.commandScript = programDir.filePath(names.root + QLatin1String(".cmd"));
    names.dotInput = programDir.filePath(names.root + QLatin1String(".txt"));
    return names;
}

ShellReport ReadShellReport(const QByteArray& output, int createLine) {
    static const QRegularExpression statementError(QStringLiteral("^(?:\\w+ error|Error:) near line (\\d+):"));
    ShellReport report;
    for (const QByteArray& raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const QRegularExpressionMatch match = statementError.match(line);
        if (line.contains(QLatin1String(": INSERT failed: "))) {
            report.complaints << line;
            ++report.refused;
        } else if (match.hasMatch()) {
            report.complaints << line;
            if (match.captured(1).toLongLong() != createLine) {
                ++report.refused;
            } else if (line.endsWith(QLatin1String("already exists"))) {
                report.tableExisted = true;
            } else {
                report.createFailed = true;
            }
        } else if (line.startsWith(QLatin1String("Error:"))) {
            report.complaints << line;
            report.openFailed = true;
        }
    }
    return report;
}

ExitCode ConvertCsv(const SourceNames& names, const QString& programFolder, const Settings& settings,
                    Platform& platform) {
    QFile file(names.source);
    if (!file.open(QIODevice::ReadOnly)) {
        FileOpenError(platform);
        return kFileError;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString text = dbase::TextDecoder(settings.codePage).Decode(bytes);
    const QStringList lines = csv::Lines(text);
    text.clear();
    if (lines.isEmpty() || lines.first().trimmed().isEmpty()) {
        ErrorLine(QStringLiteral("%1 has no line of column names").arg(names.source));
        return kRowsLost;
    }
    const QStringList columns = ColumnNames(csv::HeaderNames(lines.first()), {QStringLiteral("rsid")});
    ScriptWriter writer(names.script);
    if (!writer.ok()) {
        FileOpenError(platform);
        return kFileError;
    }
    const QString table = SqlName(names.root);
    const QString create = CreateStatement(names.root, QStringLiteral(" rsid integer primary key autoincrement,"), columns);
    writer.Line(create);
    Plan plan = MakePlan(names, programFolder, create, columns.size() + 1);
    RowsFile rowsFile(plan.fast ? plan.rowsFile : QString());
    Progress progress(settings.progress, names.source);
    qint64 rows = 0;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        if (lines[k].isEmpty()) continue;  // an empty line is no record
        const QString number = QString::number(k);
        const QStringList values = csv::Values(lines[k]);
        writer.Line(InsertStatement(table, number + QLatin1String(", "), values));
        if (plan.fast) {
            if (values.size() == columns.size()) {
                rowsFile.Row(QStringList{number} + values);
            } else {
                ++plan.refused;
                plan.complaints << QStringLiteral("line %1: table %2 has %3 columns but %4 values were supplied")
                                       .arg(k + 1)
                                       .arg(names.root)
                                       .arg(columns.size() + 1)
                                       .arg(values.size() + 1);
            }
        }
        progress.Row(++rows);
    }
    progress.Done(rows);
    if (!writer.Finish() || (plan.fast && !rowsFile.Finish())) {
        FileOpenError(platform);
        return kFileError;
    }
    return RunShell(names, programFolder, platform, rows, false, plan);
}

ExitCode ConvertDbase(const SourceNames& names, const QString& programFolder, const Settings& settings,
                      Platform& platform) {
    QFile file(names.source);
    if (!file.open(QIODevice::ReadOnly)) {
        FileOpenError(platform);
        return kFileError;
    }
    QByteArray read;
    const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (!mapped) read = file.readAll();
    const QByteArrayView bytes = mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView(read);

    dbase::Header header;
    if (!dbase::ReadHeader(bytes, &header) || header.fields.isEmpty()) {
        platform.MessageBox(QStringLiteral("\nThe file chosen is not an xBase file!"), kTitle,
                            MessageButtons::OkCancel, MessageIcon::Error);
        return kNotDbase;
    }
    const QString codePage = settings.codePage.isEmpty() ? dbase::CodePageName(header.language) : settings.codePage;
    dbase::TextDecoder text(codePage);
    dbase::MemoFile memo;
    if (header.HasMemo()) {
        const QString memoPath = dbase::MemoPath(names.source);
        QFile memoFile(memoPath);
        if (!memoPath.isEmpty() && memoFile.open(QIODevice::ReadOnly)) {
            memo = dbase::MemoFile(memoFile.readAll(), memoPath.endsWith(QLatin1String("fpt"), Qt::CaseInsensitive),
                                   header.version);
        } else {
            ErrorLine(QStringLiteral("the memo file beside %1 is missing: memo fields stay empty").arg(names.source));
        }
    }

    QStringList columns;
    for (const dbase::Field& field : header.fields) columns << field.name;
    ScriptWriter writer(names.script);
    if (!writer.ok()) {
        FileOpenError(platform);
        return kFileError;
    }
    const QString table = SqlName(names.root);
    const QString create = CreateStatement(names.root, QString(), ColumnNames(columns));
    writer.Line(create);
    const Plan plan = MakePlan(names, programFolder, create, columns.size());
    RowsFile rowsFile(plan.fast ? plan.rowsFile : QString());
    Progress progress(settings.progress, names.source);
    for (qint64 r = 0; r < header.present; ++r) {
        const QStringList values = dbase::Record(bytes, header, r, memo, text);
        writer.Line(InsertStatement(table, QString(), values));
        if (plan.fast) rowsFile.Row(values);
        progress.Row(r + 1);
    }
    progress.Done(header.present);
    if (!writer.Finish() || (plan.fast && !rowsFile.Finish())) {
        FileOpenError(platform);
        return kFileError;
    }
    const bool missing = header.present < qint64(header.recordCount);
    if (missing)
        ErrorLine(QStringLiteral("%1 ends after %2 of its %3 records").arg(names.source).arg(header.present).arg(header.recordCount));
    return RunShell(names, programFolder, platform, header.present, missing, plan);
}

}  // namespace kov::kovimport
