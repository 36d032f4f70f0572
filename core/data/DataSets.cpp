/*
 * Works with SQLite data sets through the runner. Each statement is stored in the runtime state's
 * sqlText and run on currentDataSet, and the answers are read back from work files in the program
 * folder (the result copy or the output file). Table lists and RecordSets names go into the
 * screen's combo boxes, and LoadDataSetSchema makes a data set current and records its tables and
 * columns in the registry from the shell's .schema text. Problems are shown in a message box
 * titled KOV.
 */
#include "core/data/DataSets.h"

#include <QDir>
#include <QFileInfo>

#include "core/data/SqlRunner.h"
#include "core/data/SqlText.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"

namespace kov {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTableNames = QStringLiteral("SELECT name FROM SQLITE_MASTER WHERE TYPE = 'table';");

void ShowFileError(Runtime& runtime, const QString& path) {
    ShowDataMessage(runtime, path + QStringLiteral(", unknown file error. Perhaps an empty file."));
}

bool HasErrorLine(const QStringList& lines) {
    for (const QString& line : lines)
        if (sqltext::IsErrorLine(line)) return true;
    return false;
}

// The table name after "CREATE TABLE " up to the "(", trimmed and without its quotes.
QString TableNameOf(const QString& statement) {
    const QString keyword = QStringLiteral("CREATE TABLE ");
    const qsizetype at = statement.indexOf(keyword);
    // Without "CREATE TABLE " (matched in this case only), the name starts at the text's
    // beginning, and without "(" it runs to the end; example: CREATE TABLE "journal" (id gives
    // journal.
    const qsizetype start = at < 0 ? 0 : at + keyword.size();
    const qsizetype paren = statement.indexOf(QLatin1Char('('), start);
    return sqltext::Unquoted(statement.mid(start, paren < 0 ? -1 : paren - start).trimmed());
}

}  // namespace

void RunOnCurrentDataSet(Runtime& runtime, const QString& sql) {
    // The runner takes its statement from sqlText, so it is set just before RunSql, and each call
    // replaces the previous statement.
    runtime.state().sqlText = sql;
    RunSql(runtime, runtime.state().currentDataSet);
}

QString WorkFile(const Runtime& runtime, const QString& name) {
    return QDir(runtime.ProgramFolder()).filePath(name);
}

void ShowDataMessage(Runtime& runtime, const QString& text) {
    runtime.platform().MessageBox(text, QStringLiteral("KOV"), MessageButtons::Ok, MessageIcon::None);
}

void FillTableList(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    const QString path = state.currentDataSet;
    // A data set that cannot be located leaves the combo untouched and shows no message.
    if (LocateFile(runtime, path).isEmpty()) return;

    RunOnCurrentDataSet(runtime, kTableNames);
    const QString result = WorkFile(runtime, workfiles::kResultCopy);
    // A file that is no database makes the shell complain instead of answering: the same as no answer.
    if (QFileInfo(result).size() <= 1 || HasErrorLine(workfiles::ReadResultLines(result))) {
        ShowFileError(runtime, path);
        return;
    }
    // These settings are sent only once the data set has answered; the table names are then asked
    // for again, so the lines read below answer that query.
    RunOnCurrentDataSet(runtime,
                        QStringLiteral("PRAGMA page_size=4096; PRAGMA synchronous=off; "
                                       "PRAGMA encoding='UTF-8'; PRAGMA auto_vacuum = 0; "
                                       "PRAGMA default_cache_size = 32768; PRAGMA vdbe_trace = FF; "));
    RunOnCurrentDataSet(runtime, kTableNames);

    ScreenAccess& screen = runtime.screen();
    const int combo = state.currentCombo;
    // With no such combo, the list is skipped, but the validity message below can still appear.
    const bool hasCombo = combo >= 1 && screen.HasComboBox(combo);
    if (hasCombo) screen.ClearCombo(combo);
    // A line too short for a table name among the first two ends the list where it stands.
    QStringList tables;
    bool valid = true;
    for (const QString& line : workfiles::ReadResultLines(result)) {
        // Example: with output "a" then "journal", the one-letter first line ends the list empty
        // and brings up the message; from the third name on, short lines are kept.
        if (tables.size() < 2 && line.size() < 2) {
            valid = false;
            break;
        }
        // sqlite_sequence, the table SQLite keeps for AUTOINCREMENT counters, is left out in any
        // letter case.
        if (!line.toLower().contains(QLatin1String("sqlite_sequence"))) tables << line;
    }
    // Each name put at the top, the first one shown.
    if (hasCombo && !tables.isEmpty()) {
        screen.AddComboItems(combo, tables, 0);
        screen.SetComboText(combo, tables.first());
    }
    // The message comes after the filling, so names read before a short line stay listed.
    if (!valid) {
        ShowDataMessage(runtime,
                        path + QStringLiteral(" does not seem to be a valid SQLite database. Check that the ") +
                            kCrLf + QStringLiteral("SQLite library, sqlite.exe exists in application folder"));
    }
}

void GetRecordSetList(Runtime& runtime, int combo) {
    runtime.state().currentCombo = combo;
    RunOnCurrentDataSet(runtime, QStringLiteral("select * from RecordSets;"));
    QStringList names;
    // Rows are read from the output work file, not from the result copy that FillTableList reads.
    for (const QString& line : workfiles::ReadResultLines(WorkFile(runtime, workfiles::kOutput))) {
        // A single error line ends the call before the combo is cleared, so it keeps its items.
        if (line.contains(QLatin1String("SQL error"))) {
            ShowDataMessage(runtime, line + QStringLiteral(" in GetRecordSetList.") + kCrLf +
                                         QStringLiteral("The selected dataset file, ") +
                                         runtime.state().currentDataSet +
                                         QStringLiteral(", does not contain ") +
                                         QStringLiteral("a KOV RecordSets table."));
            return;
        }
        const QStringList fields = line.split(QLatin1Char(','));
        // A row without a third field is no record-set row (a table of another shape).
        if (fields.size() < 3) continue;
        // fields[2] is the third comma-separated value; rows beyond kRecordSetRows are read but
        // not listed.
        if (names.size() < kRecordSetRows) names << fields[2];
    }
    ScreenAccess& screen = runtime.screen();
    // Each name put at the top: the last one comes first and is shown.
    screen.ClearCombo(combo);
    screen.AddComboItems(combo, names, 0);
    if (!names.isEmpty()) screen.SetComboText(combo, names.last());
}

void LoadDataSetSchema(Runtime& runtime, const QString& dataSet) {
    const QString path = LocateFile(runtime, dataSet);
    // An empty name or a file that cannot be located changes nothing.
    if (dataSet.trimmed().isEmpty() || path.isEmpty()) return;
    RuntimeState& state = runtime.state();
    state.currentDataSet = path;
    // The Root, Name, Drive, Path and Extent variables read below are taken after SplitPath has
    // run on the new path.
    SplitPath(runtime, path);

    DataSetRegistry& registry = state.dataSetRegistry;
    const QString root = state.Var(Variable::Root);
    // Only the current entry is compared: the same root leaves the registry as it is, while a root
    // registered earlier but not current is added again.
    if (registry.current >= 0 && registry.entries[registry.current].root == root) return;
    RegisteredDataSet entry;
    entry.path = path;
    entry.name = state.Var(Variable::Name);
    entry.root = root;
    entry.drive = state.Var(Variable::Drive);
    entry.folder = state.Var(Variable::Path);
    entry.extent = state.Var(Variable::Extent);

    RunOnCurrentDataSet(runtime, QStringLiteral(".schema"));
    const QString text =
        sqltext::JoinSchemaLines(workfiles::ReadResultLines(WorkFile(runtime, workfiles::kResultCopy)));
    // Cut at each ";" by position: taking the rest of the text anew at every statement would copy
    // it once per table.
    QStringList statements;
    // A remainder of 10 characters or fewer is dropped; semicolon - 1 also drops the character
    // before each ";", so "CREATE TABLE t(a,b);" gives "CREATE TABLE t(a,b".
    for (qsizetype start = 0; text.size() - start > 10;) {
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), start);
        if (semicolon < 0) {
            statements << text.mid(start);
            break;
        }
        statements << text.mid(start, qMax<qsizetype>(0, semicolon - 1 - start));
        start = semicolon + 1;
    }
    for (const QString& statement : statements) {
        const qsizetype paren = statement.indexOf(QLatin1Char('('));
        // The check ignores case, and a statement whose "(" is missing or comes first is skipped.
        if (!statement.toLower().contains(QLatin1String("create table")) || paren < 1) continue;
        if (entry.tables.size() >= kRegistryTables) break;
        RegisteredTable table;
        table.name = TableNameOf(statement);
        table.dataSet = path;
        // Example: root " books" and table journal give Recbooksjournal.
        table.recordSpecName = QStringLiteral("Rec") + root.trimmed() + table.name;
        // The closing parenthesis was cut off with the ";"; the column reader stops at the end.
        const QStringList columns = sqltext::ColumnNames(statement.mid(paren + 1));
        // columnCount keeps the full count, while columns holds at most kTableColumns names.
        table.columnCount = int(columns.size());
        table.columns = columns.mid(0, kTableColumns);
        entry.tables << table;
    }
    registry.entries << entry;
    // The new entry becomes current, and combo 1 becomes the current combo.
    registry.current = int(registry.entries.size()) - 1;
    state.currentCombo = 1;
}

}  // namespace kov
