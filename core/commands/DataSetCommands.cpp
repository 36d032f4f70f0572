/*
 * Commands that pick a data-set file and a table, then run SQLite shell scripts or SQL against
 * that file through RunOnCurrentDataSet. They create and describe data sets, drop, rename and
 * extend tables, and import and export CSV. The current data set and table live in the runtime
 * state; db3file= and seltable= set them for the other commands to use. Several commands accept
 * "comb N" or "text N", naming a combo box or text box whose text replaces the literal argument.
 * Confirmations and names are asked for through platform message and input boxes, and mem0 carries
 * their title.
 */
#include "core/commands/DataSetCommands.h"

#include <QDir>
#include <QFile>

#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/data/DataSets.h"
#include "core/data/SqlText.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using sqltext::Identifier;

const QString kCrLf = QStringLiteral("\r\n");
// Pairs of description and pattern, separated by '|'.
const QString kCsvFilter = QStringLiteral("CSV (comma separated) files|*.csv|All files|*.*|");

// The kind is the first four characters, padded, trimmed and lower-cased; N follows it.
QString KindOf(const QString& argument) {
    // Padding to four characters before trimming makes a short argument safe: "co" gives "co" and
    // "comb5" gives "comb". NumberOf reads from the fifth character on.
    return argument.left(4).leftJustified(4, QLatin1Char(' ')).trimmed().toLower();
}
int NumberOf(const QString& argument) {
    return ReadInteger(argument.mid(4));
}

bool HasCombo(const Runtime& runtime, int n) {
    // An n below 1 is rejected before the screen is asked.
    return n >= 1 && runtime.screen().HasComboBox(n);
}
bool HasText(const Runtime& runtime, int n) {
    return n >= 1 && runtime.screen().HasTextBox(n);
}

QString& Table(Runtime& runtime) {
    return runtime.state().Var(Variable::Table);
}

// A chosen file name as a path here; relative names are the program folder's.
QString ChosenPath(const Runtime& runtime, const QString& name) {
    // The name is converted by FileSystemPath first. absoluteFilePath leaves an absolute result as
    // it is and joins a relative one to the program folder.
    return QDir(runtime.ProgramFolder()).absoluteFilePath(workfiles::FileSystemPath(name));
}

bool AskYesNo(Runtime& runtime, const QString& question, const QString& title) {
    return runtime.platform().MessageBox(question, title, MessageButtons::YesNo, MessageIcon::Question) ==
           MessageAnswer::Yes;
}

void SetDataSetFile(Runtime& runtime, const Command& command) {
    const QString& argument = command.argument;
    QString path = argument;
    // A "comb N" argument takes its path from that combo box's text. A box that doesn't exist
    // stops the command.
    if (KindOf(argument) == QLatin1String("comb")) {
        const int n = NumberOf(argument);
        if (!HasCombo(runtime, n)) return;
        path = runtime.screen().ComboText(n);
    }
    path = path.trimmed();
    if (path.isEmpty()) return;
    // Names that are not rooted are placed in the program folder before the lookup.
    if (!IsRootedName(path)) path = InProgramFolder(runtime, path);
    // An existing file is kept as the path it has here (the short form of the original): the
    // backslashes and letter case of a name written on Windows are gone.
    const QString found = LocateFile(runtime, path);
    // When the file isn't found, the path as built is kept, so a data set that doesn't exist yet
    // can still be named.
    runtime.state().currentDataSet = found.isEmpty() ? path.trimmed() : found;
}

void MakeDataSet(Runtime& runtime, const Command& command) {
    const QString name = dialogs::ChooseFileWithFilter(
        runtime, QStringLiteral("Create a new data set or set an existing one|*.db*;*.sqlite|All files|*.*"), false);
    if (name.isEmpty()) return;
    RuntimeState& state = runtime.state();
    // An existing file is taken at once; a new name is taken only after a Yes. The script then
    // lists the tables and quits, and mem0 receives the name.
    if (FileExists(name) || AskYesNo(runtime, QStringLiteral("Do you want to create a new KOV dataset?"),
                                     QStringLiteral("KOV"))) {
        state.currentDataSet = name;
        RunOnCurrentDataSet(runtime, QStringLiteral(".tables") + kCrLf + QStringLiteral(".quit") + kCrLf);
        state.Mem(0) = name;
    }
    const int n = commands::ObjectNumber(command.argument, QLatin1String("comb"));
    // When the argument names a combo box, the chosen name is added to it and set as its text.
    if (HasCombo(runtime, n)) {
        runtime.screen().AddComboItem(n, name, 0);
        runtime.screen().SetComboText(n, name);
    }
}

void SelectTable(Runtime& runtime, const Command& command) {
    const QString& argument = command.argument;
    // Unlike KindOf, this kind is not trimmed, so "com 5" matches neither branch and the whole
    // trimmed argument becomes the table name. A missing box leaves the table unchanged.
    const QString kind = argument.left(4).toLower();
    const int n = NumberOf(argument);
    if (kind == QLatin1String("comb")) {
        if (HasCombo(runtime, n)) Table(runtime) = runtime.screen().ComboText(n);
    } else if (kind == QLatin1String("text")) {
        if (HasText(runtime, n)) Table(runtime) = runtime.screen().TextBoxText(n);
    } else {
        Table(runtime) = argument.trimmed();
    }
}

void SetTableKey(Runtime& runtime, const Command& command) {
    runtime.state().tableKey = command.argument.trimmed();
}

void DescribeTable(Runtime& runtime, const Command&) {
    // Nothing runs unless both a data set and a table are set.
    if (runtime.state().currentDataSet.isEmpty() || Table(runtime).isEmpty()) return;
    RunOnCurrentDataSet(runtime, QStringLiteral(".headers on ") + kCrLf + QStringLiteral(".mode columns ") +
                                     kCrLf + QStringLiteral("PRAGMA table_info(") +
                                     Identifier(Table(runtime)) + QStringLiteral(");") + kCrLf +
                                     QStringLiteral(".quit") + kCrLf);
}

void ListTables(Runtime& runtime, const Command&) {
    FillTableList(runtime);
}

void ListRecordSets(Runtime& runtime, const Command& command) {
    const int n = ReadInteger(command.argument);
    if (HasCombo(runtime, n)) GetRecordSetList(runtime, n);
}

void LoadSchema(Runtime& runtime, const Command&) {
    LoadDataSetSchema(runtime, runtime.state().currentDataSet);
}

void RegisterTable(Runtime& runtime, const Command&) {
    RegisterRecordSet(runtime);
}

void DropTable(Runtime& runtime, const Command&) {
    // mem0 holds the dialog title and keeps it after the command ends.
    QString& title = runtime.state().Mem(0);
    title = QStringLiteral("Drop Table Function");
    const QString& table = Table(runtime);
    const QString question =
        QStringLiteral("This operation is not reversible. Be sure you have backed up this table.") + kCrLf +
        QStringLiteral("Are you sure you want to delete the table ") + table + QStringLiteral("?");
    // Only a Yes reaches the drop. "if exists" lets a missing table pass without an SQL error.
    if (!AskYesNo(runtime, question, title)) return;
    RunOnCurrentDataSet(runtime,
                        QStringLiteral("DROP TABLE if exists ") + Identifier(table) + QStringLiteral(";"));
}

// The answer of the input box, or nothing when it is empty or cancelled.
std::optional<QString> AskName(Runtime& runtime, const QString& prompt) {
    const std::optional<QString> answer =
        runtime.platform().InputBox(prompt, runtime.state().Mem(0), QString());
    // A cancel and an empty answer both give nullopt.
    if (!answer || answer->isEmpty()) return std::nullopt;
    return answer;
}

void AddField(Runtime& runtime, const Command&) {
    runtime.state().Mem(0) = QStringLiteral("Add Column Function");
    const QString table = Table(runtime);
    const std::optional<QString> answer =
        AskName(runtime, QStringLiteral("Enter the column name to drop in ") + table +
                             QStringLiteral(". Just press 'Cancel' to ignore."));
    if (!answer) return;
    if (!AskYesNo(runtime,
                  QStringLiteral("Are you sure you want to add the ") + *answer +
                      QStringLiteral(" column to ") + table + QStringLiteral("?"),
                  runtime.state().Mem(0)))
        return;
    // Single quotes are removed from the answer before it is passed to Identifier. The new column
    // is declared as text.
    const QString column = QString(*answer).remove(QLatin1Char('\''));
    RunOnCurrentDataSet(runtime, QStringLiteral("alter TABLE ") + Identifier(table) +
                                     QStringLiteral(" add ") + Identifier(column) + QStringLiteral(" text;"));
}

void RenameTable(Runtime& runtime, const Command&) {
    runtime.state().Mem(0) = QStringLiteral("Rename Table Function");
    const QString table = Table(runtime);
    const std::optional<QString> answer =
        AskName(runtime, QStringLiteral("Enter a new name for table ") + table +
                             QStringLiteral(". Just press 'Cancel' to ignore."));
    if (!answer) return;
    if (!AskYesNo(runtime,
                  QStringLiteral("Are you sure you want to change ") + table + QStringLiteral(" to ") +
                      *answer + QStringLiteral("?"),
                  runtime.state().Mem(0)))
        return;
    // Single quotes are removed from the new name as well.
    const QString newName = QString(*answer).remove(QLatin1Char('\''));
    RunOnCurrentDataSet(runtime, QStringLiteral("alter TABLE ") + Identifier(table) +
                                     QStringLiteral(" rename to ") + Identifier(newName) +
                                     QStringLiteral(";"));
}

void ImportCsv(Runtime& runtime, const Command&) {
    const QString name = dialogs::ChooseFileWithFilter(runtime, kCsvFilter, false);
    if (name.isEmpty()) return;
    // The script sets ',' as the separator and then imports the file into the current table.
    // DotArgument prepares both the path and the table name.
    RunOnCurrentDataSet(runtime, QStringLiteral(".separator ,") + kCrLf + QStringLiteral(".import ") +
                                     sqltext::DotArgument(ChosenPath(runtime, name)) + QStringLiteral(" ") +
                                     sqltext::DotArgument(Table(runtime)));
}

void ExportCsv(Runtime& runtime, const Command& command) {
    const int box = ReadInteger(command.argument);
    // A number naming a text box takes the SQL from that box. An empty text, or one without
    // "select " in any case, is replaced by a select of the whole current table.
    QString sql = HasText(runtime, box) ? runtime.screen().TextBoxText(box) : command.argument;
    if (sql.isEmpty() || !sql.toLower().contains(QLatin1String("select ")))
        sql = QStringLiteral("select * from ") + Identifier(Table(runtime)) + QStringLiteral(";");
    QString name = dialogs::ChooseFileWithFilter(runtime, kCsvFilter, true);
    if (name.isEmpty()) return;
    // A data set chosen by mistake is not overwritten: shop.db3 becomes shop.csv.
    const qsizetype db3 = name.toLower().indexOf(QLatin1String(".db3"));
    // db3 >= 1 passes over a name that begins with ".db3". left(db3 + 1) keeps the dot before
    // "csv".
    if (db3 >= 1) name = name.left(db3 + 1) + QStringLiteral("csv");

    RunOnCurrentDataSet(runtime, sql);
    // The rows, or the error text, are read back from the result-copy work file.
    const QString result = WorkFile(runtime, workfiles::kResultCopy);
    // A failed query leaves its complaint, not rows: it stays in the result copy.
    for (const QString& line : workfiles::ReadResultLines(result))
        if (sqltext::IsErrorLine(line)) return;
    // The run is over when RunSql returns; an existing file is not replaced.
    QFile::rename(result, ChosenPath(runtime, name));
}

void SaveRecord(Runtime& runtime, const Command&) {
    ReadTableColumns(runtime);
    // The table's columns are read first, then aDoAddz runs.
    aDoAddz(runtime);
}

constexpr CommandEntry kDataSetCommands[] = {
    {"db3file=", SetDataSetFile},    {"db3make=", MakeDataSet},     {"seltable=", SelectTable},
    {"tablekey=", SetTableKey},      {"tablelist=", DescribeTable}, {"db2comb=", ListTables},
    {"getsetlist=", ListRecordSets}, {"dbload=", LoadSchema},       {"regrecspec=", RegisterTable},
    {"droptable=", DropTable},       {"addfield=", AddField},       {"renametable=", RenameTable},
    {"csvimport=", ImportCsv},       {"csvexport=", ExportCsv},     {"savecorr=", SaveRecord},
};

}  // namespace

void RegisterDataSetCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kDataSetCommands);
}

}  // namespace kov
