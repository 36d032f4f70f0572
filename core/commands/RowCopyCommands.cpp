/*
 * create=, insert= and xinsert= take "table[;select]". They run a .schema for the table and keep
 * its first line, the CREATE statement, as the result. insert= and xinsert= then run the select
 * and, through InsertStatements, turn each comma-separated output line into an INSERT into that
 * table, which is stored as the result.
 */
#include <QDir>
#include <QRegularExpression>

#include "core/commands/CommandArguments.h"
#include "core/commands/MemoryCommands.h"
#include "core/data/SqlRunner.h"
#include "core/data/SqlText.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"

namespace kov {

namespace {

// Only the path is returned; the caller reads the output after the run.
QString RunForOutput(Runtime& runtime, const QString& sql) {
    runtime.state().sqlText = sql;
    RunSql(runtime, runtime.state().currentDataSet);
    return QDir(runtime.ProgramFolder()).filePath(workfiles::kOutput);
}

// The table name as the statement writes it, quotes included, and the index just past it.
std::pair<QString, qsizetype> TableNameIn(const QString& statement, qsizetype start) {
    // A name quoted with ", `, [ or ' runs to its closing mark, or to the end if there is none. A
    // bare name stops at a blank or "(": "[my t](a)" gives "[my t]", and "t(a" gives "t".
    qsizetype end = start;
    const QChar first = start < statement.size() ? statement[start] : QChar();
    const QChar closing = first == QLatin1Char('"')    ? QLatin1Char('"')
                          : first == QLatin1Char('`')  ? QLatin1Char('`')
                          : first == QLatin1Char('[')  ? QLatin1Char(']')
                          : first == QLatin1Char('\'') ? QLatin1Char('\'')
                                                       : QChar();
    if (!closing.isNull()) {
        end = statement.indexOf(closing, start + 1);
        end = end < 0 ? statement.size() : end + 1;
    } else {
        while (end < statement.size() && statement[end] != QLatin1Char(' ') &&
               statement[end] != QLatin1Char('('))
            ++end;
    }
    return {statement.mid(start, end - start), end};
}

// A column name written into the statement as it must be written to stay one name.
QString ColumnInStatement(const QString& name) {
    // For example, "first_name" stays as written, while "first name" goes through
    // sqltext::Identifier.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch() ? name : sqltext::Identifier(name);
}

// create=, insert= and xinsert= table[;select]
void CopyRows(Runtime& runtime, const Command& command, bool withRows) {
    const QString& argument = command.argument;
    const commands::HeadTailParts parts = commands::HeadTail(argument, QLatin1Char(';'));
    const QString table = parts.head.trimmed();
    // One argument of the dot-command, whatever the name holds.
    const QString schemaOutput =
        RunForOutput(runtime, QStringLiteral(".schema ") + sqltext::DotArgument(table));
    const std::optional<QString> first = workfiles::ReadFirstLine(schemaOutput);
    // With no first line, or one under ten characters, nothing is stored.
    if (!first || first->size() < 10) return;
    QString statement = *first;
    statement.remove(QLatin1Char('\r'));
    statement.remove(QLatin1Char('\n'));
    // The CREATE statement is stored first; a row copy stores its INSERT text after it.
    commands::StoreResult(runtime, statement);
    // Rows need insert= or xinsert=, a ";" and a non-empty table part.
    if (!withRows || !parts.found || parts.head.isEmpty()) return;

    const QString rowsOutput = RunForOutput(runtime, parts.tail);
    commands::StoreResult(runtime, InsertStatements(statement, workfiles::ReadResultText(rowsOutput),
                                                    runtime.state().lineBreak));
}

}  // namespace

QString InsertStatements(const QString& createStatement, const QString& rows, const QString& lineBreak) {
    static const QString keyword = QStringLiteral("CREATE TABLE ");
    // The keyword must appear exactly as "CREATE TABLE ", case included, or the result is empty.
    const qsizetype at = createStatement.indexOf(keyword);
    if (at < 0) return {};
    qsizetype start = at + keyword.size();
    while (start < createStatement.size() && createStatement[start] == QLatin1Char(' ')) ++start;
    const auto [table, end] = TableNameIn(createStatement, start);
    const qsizetype open = createStatement.indexOf(QLatin1Char('('), end);
    if (table.isEmpty() || open < 0) return {};
    // The column part is everything after the first "(" that follows the name.
    const QString columnPart = createStatement.mid(open + 1);
    QStringList columns;
    for (const QString& name : sqltext::ColumnNames(columnPart)) columns << ColumnInStatement(name);
    // "rsid" anywhere in the column part, in any case, marks a record-id column.
    const bool recordId = columnPart.contains(QLatin1String("rsid"), Qt::CaseInsensitive);
    const QString header = QStringLiteral("insert into ") + table + QStringLiteral(" (") +
                           columns.join(QLatin1Char(',')) + QStringLiteral(") ");

    QString statements;
    for (const QString& row : commands::SplitLines(rows)) {
        // Apostrophes doubled: a value holding one stays one value.
        QString line = QString(row).replace(QLatin1Char('\''), QLatin1String("''"));
        // For example, row 1,ab,c'd becomes 1','ab','c''d, and the appended "')" closes the last
        // value.
        line.replace(QLatin1Char(','), QLatin1String("','"));
        line += QLatin1String("')");
        // With a record id, the text up to the first comma is dropped and NULL takes its place:
        // values (NULL,'ab','c''d');. Otherwise it gives values ('1','ab','c''d');.
        if (recordId && row.contains(QLatin1Char(','))) {
            // The record id is given by the target table.
            line = QStringLiteral("values (NULL,") + line.mid(line.indexOf(QLatin1Char(',')) + 1);
            if (!line.endsWith(QLatin1Char(';'))) line += QLatin1Char(';');
        } else {
            line = QStringLiteral("values ('") + line + QLatin1Char(';');
        }
        // Only an empty row gives no statement, however short the values of the others.
        if (!row.isEmpty()) statements += header + line;
        // Every row, empty ones too, adds lineBreak, so an empty row leaves a blank line.
        statements += lineBreak;
    }
    return statements;
}

namespace {

// create= stops after storing the CREATE statement.
void CreateStatement(Runtime& runtime, const Command& command) {
    CopyRows(runtime, command, false);
}

void InsertStatementsOf(Runtime& runtime, const Command& command) {
    CopyRows(runtime, command, true);
}

constexpr CommandEntry kRowCopyCommands[] = {
    {"create=", CreateStatement},
    {"insert=", InsertStatementsOf},
    {"xinsert=", InsertStatementsOf},
};

}  // namespace

void RegisterRowCopyCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kRowCopyCommands);
}

}  // namespace kov
