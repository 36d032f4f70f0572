/*
 * Reads a table's column names from the shell's .schema output and inserts one record from the
 * screen's text boxes. ReadTableColumns must succeed first: aDoAddz takes its column list and key
 * position from state.columnList, which only ReadTableColumns fills here.
 */
#include "core/data/DataSets.h"
#include "core/data/SqlText.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"

namespace kov {

bool ReadTableColumns(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    SplitPath(runtime, state.currentDataSet);
    RunOnCurrentDataSet(runtime,
                        QStringLiteral(".schema ") + sqltext::DotArgument(state.Var(Variable::Table)));
    const QString schema =
        sqltext::JoinSchemaLines(workfiles::ReadResultLines(WorkFile(runtime, workfiles::kResultCopy)));
    const qsizetype paren = schema.indexOf(QLatin1Char('('));
    // Fails when the output holds no CREATE TABLE or no "(", leaving state.columnList as it was.
    if (!schema.toLower().contains(QLatin1String("create table")) || paren < 0) return false;

    // The record id is the database's to number: a first column rsid stays out of the insert.
    QString columnPart = schema.mid(paren + 1).trimmed();
    // Only the first four letters are tested; with no comma after them, the column part becomes
    // empty and no columns are found.
    if (columnPart.left(4).toLower() == QLatin1String("rsid")) {
        const qsizetype comma = columnPart.indexOf(QLatin1Char(','));
        columnPart = comma < 0 ? QString() : columnPart.mid(comma + 1).trimmed();
    }
    TableColumns columns;
    columns.names = sqltext::ColumnNames(columnPart).mid(0, kTableColumns);
    const QString key = state.tableKey.trimmed().toLower();
    for (qsizetype i = 0; i < columns.names.size(); ++i) {
        // Matching ignores case and outer blanks; keyPosition counts from 1, the same numbering as
        // the text boxes aDoAddz reads.
        if (columns.names[i].trimmed().toLower() == key) {
            columns.keyPosition = int(i) + 1;
            break;
        }
    }
    state.columnList = columns;
    return true;
}

void aDoAddz(Runtime& runtime) {
    RuntimeState& state = runtime.state();
    ScreenAccess& screen = runtime.screen();
    const QStringList& names = state.columnList.names;
    if (names.isEmpty()) return;

    QStringList quotedNames;
    for (const QString& name : names) quotedNames << sqltext::Identifier(name);
    QString text =
        quotedNames.join(QStringLiteral(", ")) + QStringLiteral(") ") + QStringLiteral(" values ('");
    QString values;
    for (int box = 1; box <= names.size(); ++box)
        values += EscapeText(screen.TextBoxText(box)) + QStringLiteral("', '");
    // For columns a and b with boxes x and y, values ends as "x', 'y', '". chop(1) drops its last
    // apostrophe, text.chop(3) drops the trailing "', ", and "' );" closes the list, giving
    // "\"a\", \"b\")  values ('x', 'y' );".
    values = values.trimmed();
    values.chop(1);
    text += values;
    text.chop(3);
    text += QStringLiteral("' ") + QStringLiteral(");");

    RunOnCurrentDataSet(runtime, QStringLiteral("insert or replace into ") +
                                     sqltext::Identifier(state.Var(Variable::Table)) + QStringLiteral(" ( ") +
                                     text);

    const QString line =
        workfiles::ReadFirstLine(WorkFile(runtime, workfiles::kResultCopy)).value_or(QString());
    // On an error line the message is shown and the record-added steps below are skipped.
    if (sqltext::IsErrorLine(line)) {
        ShowDataMessage(runtime, QStringLiteral("aDoAddz - ") + line);
        screen.Repaint();
        return;
    }
    const int key = state.columnList.keyPosition;
    state.Mem(0) = QStringLiteral("Record ") + (key >= 1 ? screen.TextBoxText(key) : QString()) +
                   QStringLiteral(" has been added");
    state.SetCommandSlot(RuntimeState::kRecordAddedEntry,
                         QStringLiteral("mem0out=XQLrun.txt|browser=XQLrun.txt|"));
    runtime.RunCommandList(QStringLiteral("cmd=400|"));
}

}  // namespace kov
