#include "apps/kovimport/Conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

#include "apps/kovimport/CsvReader.h"
#include "apps/kovimport/DbaseReader.h"
#include "core/data/ShellScript.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"

namespace kov::kovimport {

using sqltext::SqlName;
using sqltext::UniqueColumnNames;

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
        if (ok_) buffer_.reserve(kChunk + (1 << 16));
    }
    bool ok() const { return ok_; }
    void Line(const QString& line) {
        buffer_ += line.toUtf8();
        EndLine();
    }
    QByteArray& buffer() { return buffer_; }
    void EndLine() {
        buffer_ += '\n';
        if (buffer_.size() > kChunk) Flush();
    }
    bool Finish() {
        Flush();
        file_.close();
        return ok_;
    }

private:
    void Flush() {
        if (ok_ && file_.write(buffer_) != buffer_.size()) ok_ = false;
        buffer_.resize(0);  // keeps its room
    }
    static constexpr qsizetype kChunk = 1 << 20;
    QFile file_;
    QByteArray buffer_;
    bool ok_ = false;
};

// The rows of the fast route: CSV lines of exactly the table's columns, a value quoted when it
// holds a comma, a quote or a line end.
class RowsFile {
public:
    explicit RowsFile(const QString& path) : writer_(path) {}
    void Row(QByteArrayView first, const RowValues& values) {
        QByteArray& out = writer_.buffer();
        if (!first.isEmpty()) out += first;
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0 || !first.isEmpty()) out += ',';
            const QByteArrayView value = values[i];
            bool quote = false;
            for (const char c : value) {
                if (c == ',' || c == '"' || c == '\n' || c == '\r') {
                    quote = true;
                    break;
                }
            }
            if (!quote) {
                out += value;
                continue;
            }
            out += '"';
            for (const char c : value) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        writer_.EndLine();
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

// "insert into T values(prefix'a', 'b' );": each value a literal with its apostrophes doubled, as
// sqltext::Literal writes it, here on bytes for the million rows. The shell drops a CR before a LF
// when it reads a script line, so a CR LF inside a value is written as 'a'||char(13)||'\nb'.
void InsertStatement(ScriptWriter& writer, const QByteArray& head, QByteArrayView prefix, const RowValues& values) {
    QByteArray& out = writer.buffer();
    out += head;
    out += prefix;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += '\'';
        const QByteArrayView value = values[i];
        if (value.contains('\'') || value.contains('\r')) {
            for (qsizetype k = 0; k < value.size(); ++k) {
                const char c = value[k];
                if (c == '\'') out += '\'';
                if (c == '\r' && k + 1 < value.size() && value[k + 1] == '\n') {
                    out += "'||char(13)||'";
                    continue;
                }
                out += c;
            }
        } else {
            out += value;
        }
        out += '\'';
    }
    out += " );";
    writer.EndLine();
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

// Removes a data set and the journal files of an unfinished transaction on it.
void RemoveDataSet(const QString& dataSet) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(dataSet + QLatin1String(suffix));
}

// whileRunning: work done while the shell runs; false when it failed.
ExitCode RunShell(const SourceNames& names, const QString& programFolder, Platform& platform, qint64 rows,
                  bool rowsMissing, const Plan& plan, const std::function<bool()>& whileRunning) {
    const QDir programDir(programFolder);
    const QString shell = sqliteshell::Locate(
        {QDir::currentPath(), programFolder, QFileInfo(names.source).absolutePath()}, {QStringLiteral("sqlite.exe")});
    if (shell.isEmpty()) {
        platform.MessageBox(QStringLiteral("The SQLite shell sqlite3 cannot be found."), kTitle, MessageButtons::Ok,
                            MessageIcon::Error);
        return kShellFailed;
    }
    const QString output = programDir.filePath(names.root + QLatin1String(".out"));
    // One transaction: the data set ends as the script alone leaves it, each failing statement
    // undoing only itself. On the fast route a failing create stops the shell before .import could
    // make a table of its own.
    const QString input =
        plan.fast ? QLatin1String(".bail on\nBEGIN;\n") + plan.create + QLatin1String("\n.bail off\n.import --csv ") +
                        sqltext::DotArgument(plan.rowsFile) + QLatin1Char(' ') + sqltext::DotArgument(names.root) +
                        QLatin1String("\nCOMMIT;\n.quit\n")
                  : QLatin1String("BEGIN;\n.read ") + sqltext::DotArgument(names.script) +
                        QLatin1String("\nCOMMIT;\n.quit\n");
    // A data set this run makes and its shell does not finish goes again: no half one stands under its
    // name. (When kovimport itself ends first, the shell goes on and finishes it whole.)
    const bool newDataSet = !QFileInfo::exists(names.dataSet);
    shellscript::ShellRun run;
    // Runs of one program folder take turns, as their semaphores meet there.
    run.programFolder = programFolder;
    run.shell = shell;
    run.dataSet = names.dataSet;
    run.scriptFile = names.dotInput;
    run.script = input.toUtf8();
    run.commandScript = names.commandScript;
    run.outputFile = output;
    run.semaphore = programDir.filePath(workfiles::SemaphoreName(platform.Now().time()));
    run.workFiles = QStringList{output, names.commandScript, names.dotInput};
    if (plan.fast) run.workFiles << plan.rowsFile;
    bool written = true;
    const shellscript::ShellOutcome outcome = shellscript::RunShell(run, [&] { written = whileRunning(); });
    if (!outcome.written) {
        FileOpenError(platform);
        return kFileError;
    }
    const QByteArray& said = outcome.output;

    ShellReport report = ReadShellReport(said, plan.fast ? 3 : 1);
    report.refused += plan.refused;
    report.complaints = plan.complaints + report.complaints;
    const qsizetype shown = qMin<qsizetype>(report.complaints.size(), 20);
    for (qsizetype i = 0; i < shown; ++i) ErrorLine(report.complaints[i]);
    if (report.complaints.size() > shown)
        ErrorLine(QStringLiteral("... and %1 more").arg(report.complaints.size() - shown));
    if (report.tableExisted) ErrorLine(QStringLiteral("the table %1 already exists: the rows were added to it").arg(names.root));
    if (!written) {
        FileOpenError(platform);
        return kFileError;
    }
    if (!outcome.finished) {
        if (newDataSet) RemoveDataSet(names.dataSet);
        ErrorLine(QStringLiteral("%1; the data set %2 %3")
                      .arg(outcome.failure, names.dataSet, newDataSet ? QStringLiteral("was not made")
                                                                      : QStringLiteral("is left as it was")));
        return kShellFailed;
    }
    if (report.openFailed) {
        ErrorLine(QStringLiteral("the SQLite shell did not finish the data set %1").arg(names.dataSet));
        return kShellFailed;
    }
    const qint64 refused = report.createFailed ? rows : qMin(rows, report.refused);
    ErrorLine(QStringLiteral("%1 rows in, %2 refused").arg(rows - refused).arg(refused));
    return refused > 0 || rowsMissing ? kRowsLost : kDone;
}

// Gives each row to the visitor: its number ("" for none) and its values, or why the row cannot be
// taken (then it is refused and reported).
using RowVisitor = std::function<void(QByteArrayView number, const RowValues& values, const QString& fault)>;
using RowSource = std::function<void(const RowVisitor&)>;

// Writes the script (and on the fast route the rows file) from the rows and runs the shell. A row
// takes valueCount values; a numbered row one more in the table.
ExitCode WriteAndRun(const SourceNames& names, const QString& programFolder, const Settings& settings,
                     Platform& platform, const QString& create, qsizetype valueCount, bool numbered,
                     const RowSource& rows, bool rowsMissing) {
    ScriptWriter writer(names.script);
    if (!writer.ok()) {
        FileOpenError(platform);
        return kFileError;
    }
    writer.Line(create);
    const QByteArray head = (QLatin1String("insert into ") + SqlName(names.root) + QLatin1String(" values(")).toUtf8();
    const qsizetype extra = numbered ? 1 : 0;
    Plan plan = MakePlan(names, programFolder, create, valueCount + extra);
    Progress progress(settings.progress, names.source);
    qint64 count = 0;
    const auto refuse = [&](const QString& fault) {
        ++plan.refused;
        plan.complaints << QStringLiteral("row %1: %2").arg(count).arg(fault);
    };
    const auto writeScript = [&] {
        rows([&](QByteArrayView number, const RowValues& values, const QString& fault) {
            if (!plan.fast) progress.Row(++count);
            if (!fault.isEmpty()) {
                if (!plan.fast) refuse(fault);
                return;
            }
            InsertStatement(writer, head, numbered ? number.toByteArray() + ", " : QByteArray(), values);
        });
        return writer.Finish();
    };
    if (!plan.fast) {
        const bool written = writeScript();
        progress.Done(count);
        if (!written) {
            FileOpenError(platform);
            return kFileError;
        }
        return RunShell(names, programFolder, platform, count, rowsMissing, plan, [] { return true; });
    }
    // The rows first; the script is written while the shell takes them in.
    RowsFile rowsFile(plan.rowsFile);
    rows([&](QByteArrayView number, const RowValues& values, const QString& fault) {
        progress.Row(++count);
        if (!fault.isEmpty()) {
            refuse(fault);
            return;
        }
        if (values.size() == valueCount) {
            rowsFile.Row(number, values);
            return;
        }
        ++plan.refused;
        plan.complaints << QStringLiteral("row %1: table %2 has %3 columns but %4 values were supplied")
                               .arg(count)
                               .arg(names.root)
                               .arg(valueCount + extra)
                               .arg(values.size() + extra);
    });
    progress.Done(count);
    if (!rowsFile.Finish()) {
        FileOpenError(platform);
        return kFileError;
    }
    return RunShell(names, programFolder, platform, count, rowsMissing, plan, writeScript);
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
    const QByteArray text = csv::Utf8Text(file.readAll(), settings.codePage);
    file.close();
    qsizetype at = 0;
    RowValues header;
    const csv::Record first = csv::NextRecord(text, &at, &header);
    if (first == csv::Record::OpenQuote) {
        ErrorLine(QStringLiteral("%1: the quoted name in line 1 is not closed at the end of the file").arg(names.source));
        return kRowsLost;
    }
    if (first != csv::Record::Whole || (header.size() == 1 && header[0].trimmed().isEmpty())) {
        ErrorLine(QStringLiteral("%1 has no line of column names").arg(names.source));
        return kRowsLost;
    }
    const QStringList columns = UniqueColumnNames(csv::HeaderNames(header), {QStringLiteral("rsid")});
    const QString create = CreateStatement(names.root, QStringLiteral(" rsid integer primary key autoincrement,"), columns);
    const qsizetype firstRow = at;
    const RowSource rows = [&](const RowVisitor& visit) {
        RowValues values;
        qsizetype next = firstRow;
        qsizetype start = next;
        csv::Record record;
        for (qint64 k = 1; (record = csv::NextRecord(text, &next, &values)) != csv::Record::None; ++k, start = next) {
            if (record == csv::Record::Empty) continue;  // an empty line is no record
            if (record == csv::Record::OpenQuote) {
                visit(QByteArray::number(k), values,
                      QStringLiteral("the quoted value of the record starting in line %1 is not closed at the end of "
                                     "the file")
                          .arg(csv::LineNumber(text, start)));
                break;
            }
            visit(QByteArray::number(k), values, {});
        }
    };
    return WriteAndRun(names, programFolder, settings, platform, create, columns.size(), true, rows, false);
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
    const QString create = CreateStatement(names.root, QString(), UniqueColumnNames(columns));
    const bool missing = header.present < qint64(header.recordCount);
    if (missing)
        ErrorLine(QStringLiteral("%1 ends after %2 of its %3 records").arg(names.source).arg(header.present).arg(header.recordCount));
    const RowSource rows = [&](const RowVisitor& visit) {
        RowValues values;
        for (qint64 r = 0; r < header.present; ++r) {
            dbase::Record(bytes, header, r, memo, text, &values);
            visit({}, values, {});
        }
    };
    return WriteAndRun(names, programFolder, settings, platform, create, columns.size(), false, rows, missing);
}

}  // namespace kov::kovimport
