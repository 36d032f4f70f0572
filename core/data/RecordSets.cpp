/*
 * Reads a table's column names and whether its first column is the rowid, and records a table in
 * the RecordSets table of the current data set. Every query goes through RunOnCurrentDataSet, and
 * its answer is read back afterwards from the work file kOutput or kResultCopy. Each read must
 * therefore follow its own run before another run replaces those files. RegisterRecordSet ties the
 * parts together: it creates RecordSets when the probe fails, reads the columns, and inserts one
 * row built by RecordSetInsert, quoting the field lists the way the located shell accepts.
 */
#include <QHash>
#include <QProcess>

#include "core/data/DataControlSql.h"
#include "core/data/DataSets.h"
#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"

namespace kov {

namespace {

// Statements and dot commands sent to the shell are joined with CR LF line ends.
const QString kCrLf = QStringLiteral("\r\n");

// A missing or unreadable work file gives an empty string, so callers test the text, not whether a
// line was there.
QString FirstLine(const Runtime& runtime, const QString& workFile) {
    return workfiles::ReadFirstLine(WorkFile(runtime, workFile)).value_or(QString());
}

// "1" when the first column of table is its integer primary key. The declared type "INTEGER" on the
// only key column makes it the rowid's other name, unless the key got an index of its own: a column
// declared "INTEGER PRIMARY KEY DESC", or a table WITHOUT ROWID, where the database assigns nothing.
QString RowIdKeySql(const QString& table) {
    const QString name = sqltext::Literal(table);
    return QStringLiteral(".headers off") + kCrLf +
           QStringLiteral(
               "select (select count(*) from pragma_table_info(%1) where pk > 0) = 1"
               " and (select upper(trim(type)) = 'INTEGER' and pk = 1 from pragma_table_info(%1)"
               " where cid = 0)"
               " and not exists (select 1 from pragma_index_list(%1) where origin = 'pk');")
               .arg(name);
}

}  // namespace

std::optional<QStringList> TableColumnNames(Runtime& runtime, const QString& table, HeaderSplit split) {
    // With headers on, the shell's first output line is the header row; a table without rows
    // prints no header, which leads to the fallback below.
    RunOnCurrentDataSet(runtime, QStringLiteral(".headers on") + kCrLf + QStringLiteral("select * from ") +
                                     sqltext::Identifier(table) + QStringLiteral(" limit 1;"));
    const QString header = FirstLine(runtime, workfiles::kOutput);
    if (sqltext::IsErrorLine(header)) return std::nullopt;
    QStringList names;
    if (!header.isEmpty()) {
        // Plain splits at every comma; Quoted hands the header to SplitQuoted, whose items are
        // read from index 1 up to the count it returns.
        if (split == HeaderSplit::Plain) {
            for (const QString& name : header.split(QLatin1Char(','))) names << name.trimmed();
            return names;
        }
        QStringList items;
        const int count = SplitQuoted(header, QLatin1Char(','), items);
        for (int i = 1; i <= count; ++i) names << items.value(i).trimmed();
        return names;
    }
    // The data control's reading of a definition: one name a line, whatever characters it holds.
    RunOnCurrentDataSet(runtime,
                        datacontrol::TableColumnsSql(datacontrol::Record{QString(), QString(), table}));
    for (const QString& line : workfiles::ReadResultLines(WorkFile(runtime, workfiles::kOutput))) {
        if (sqltext::IsErrorLine(line)) return std::nullopt;
        names << line;
    }
    // Getting no lines at all means the definition could not be read, which callers treat like an
    // error.
    if (names.isEmpty()) return std::nullopt;
    return names;
}

bool FirstColumnIsRowId(Runtime& runtime, const QString& table) {
    RunOnCurrentDataSet(runtime, RowIdKeySql(table));
    // The query prints 1 or 0; anything else, an error line included, reads as false.
    return FirstLine(runtime, workfiles::kOutput).trimmed() == QLatin1String("1");
}

// onlyWhenMissing adds IF NOT EXISTS, so the statement can run on a data set that already has the
// table without giving an error line.
QString RecordSetsDefinition(bool onlyWhenMissing) {
    return QStringLiteral("Create Table ") +
           (onlyWhenMissing ? QStringLiteral("IF NOT EXISTS ") : QString()) +
           QStringLiteral(
               "RecordSets ( rsID integer primary key autoincrement,  rsDSName text, rsName text, "
               "Type text, MaxRecs text, BufPercent text, RecLen text, Created text, Updated text, "
               "NoFlds text, FldDescript text, FldName text, FldType text, FldLen text, FldOccurs text);");
}

// The values fill the first columns in order, each followed by a comma; the lists fill the rest,
// and the last list closes the statement with ");". Together they must supply the fourteen columns
// named in the insert, as RecordSetInsert's nine values and five lists do.
QString RecordSetRowInsert(const QStringList& values, const QStringList& lists, bool doubleQuotedLists) {
    QString sql =
        QStringLiteral(
            "insert into recordsets ( rsDSName, rsName, Type, MaxRecs, BufPercent, RecLen, Created, "
            "Updated, NoFlds, FldDescript, FldName, FldType, FldLen, FldOccurs) Values ( ") +
        kCrLf;
    for (const QString& value : values) sql += sqltext::Literal(value) + QStringLiteral(", ");
    sql += kCrLf;
    const auto quoted = [doubleQuotedLists](const QString& list) {
        return doubleQuotedLists ? sqltext::DoubleQuotedLiteral(list) : sqltext::Literal(list);
    };
    for (qsizetype i = 0; i < lists.size(); ++i)
        sql += quoted(lists[i]) + (i + 1 < lists.size() ? QStringLiteral(", ") + kCrLf : QStringLiteral("); "));
    return sql;
}

QString RecordSetInsert(const QString& dataSet, const QString& table, const QStringList& columns,
                        const QString& date, bool doubleQuotedLists) {
    // Every column is described as type S, length 20, occurring once, and each list entry ends
    // with "| ". For columns a and b: FldName is "a| b| ", FldType is "S| S| ", RecLen is 40 and
    // NoFlds is 2. The name list is given twice, as FldDescript and as FldName.
    const qsizetype n = columns.size();
    QString names, types, lengths, occurs;
    for (const QString& column : columns) {
        names += column + QStringLiteral("| ");
        types += QStringLiteral("S| ");
        lengths += QStringLiteral("20| ");
        occurs += QStringLiteral("1| ");
    }
    return RecordSetRowInsert({dataSet, table, QStringLiteral("DB3"), QStringLiteral("2000"), QStringLiteral(".30"),
                               QString::number(20 * n), date, date, QString::number(n)},
                              {names, names, types, lengths, occurs}, doubleQuotedLists);
}

bool ShellTakesDoubleQuotedText(const QString& shell) {
    // Answers are kept per shell path for the life of the process, so each shell is probed only
    // once.
    static QHash<QString, bool> known;
    const auto found = known.constFind(shell);
    if (found != known.constEnd()) return *found;
    QProcess probe;
    // The shell runs on an in-memory database. A shell that reads the double-quoted kov as a
    // string, since no column has that name, prints kov; any other answer, or a failed start,
    // counts as false.
    probe.start(shell, {QStringLiteral(":memory:"), QStringLiteral("select \"kov\";")});
    bool takes = false;
    // A shell that has not ended within 10 seconds is killed and taken as not accepting
    // double-quoted text; that answer is cached too.
    if (probe.waitForFinished(10000))
        takes = probe.readAllStandardOutput().trimmed() == "kov";
    else
        probe.kill();
    known.insert(shell, takes);
    return takes;
}

void RegisterRecordSet(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    const QString table = state.Var(Variable::Table);
    RunOnCurrentDataSet(runtime, QStringLiteral("select * from RecordSets limit 1;"));
    // Only a failing read of RecordSets creates the table, so an existing table is never
    // redefined.
    if (FirstLine(runtime, workfiles::kOutput).contains(QLatin1String("SQL error")))
        RunOnCurrentDataSet(runtime, RecordSetsDefinition(false));

    const QString failed =
        QStringLiteral("Create for recordset ") + table + QStringLiteral(" was not successful.");
    // A table that cannot be read has no columns to describe.
    const std::optional<QStringList> columns = TableColumnNames(runtime, table, HeaderSplit::Quoted);
    if (!columns) {
        ShowDataMessage(runtime, failed);
        return;
    }
    const QString shell = sqliteshell::Locate(runtime.ProgramFolder());
    const QString date = runtime.platform().Now().toString(QStringLiteral("MM/dd/yyyy"));
    // The data set's path as it is here, not as a desk written on Windows spelt it.
    const QString found = LocateFile(runtime, state.currentDataSet);
    RunOnCurrentDataSet(runtime, RecordSetInsert(found.isEmpty() ? state.currentDataSet : found, table, *columns, date,
                                                 ShellTakesDoubleQuotedText(shell)));
    // A successful insert prints nothing, so any text in the first comma field of the result
    // copy's first line is taken as failure.
    if (!FirstLine(runtime, workfiles::kResultCopy).section(QLatin1Char(','), 0, 0).isEmpty())
        ShowDataMessage(runtime, failed);
}

}  // namespace kov
