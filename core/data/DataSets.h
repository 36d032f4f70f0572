#pragma once
// Data sets and their tables through the SQL runner: the table list, the RecordSets table, the
// schema registry and the one-record insert from the screen's text boxes.

#include <QString>
#include <QStringList>
#include <optional>

namespace kov {

class Runtime;

// db2comb=: checks the current data set and lists its tables in the current list combo.
void FillTableList(Runtime& runtime);
// getsetlist=: the rsName of each RecordSets row into combo (a valid combo index).
void GetRecordSetList(Runtime& runtime, int combo);
// dbload=: the table definitions of dataSet into the registry.
void LoadDataSetSchema(Runtime& runtime, const QString& dataSet);
// regrecspec=: a RecordSets row describing [table], the table created first when missing.
void RegisterRecordSet(Runtime& runtime);
// savecorr=: the columns of [table] into the column list (false when its definition was not
// found), then one record from text boxes 1 to the column count.
bool ReadTableColumns(Runtime& runtime);

// The column names of table: the header line of a one-row query, cut at commas (Quoted: with
// SplitQuoted), or, for a table without rows (the shell prints no header then), the names its
// definition gives. nullopt when the table cannot be read.
enum class HeaderSplit { Quoted, Plain };
std::optional<QStringList> TableColumnNames(Runtime& runtime, const QString& table, HeaderSplit split);
// Whether the first column of table in the current data set is its integer primary key, the id the
// database assigns (the rowid's other name): learnt from the table's definition through the shell.
// False when it is not, or when the table cannot be read.
bool FirstColumnIsRowId(Runtime& runtime, const QString& table);
void aDoAddz(Runtime& runtime);

// The RecordSets insert for table of dataSet with these columns, dated date ("mm/dd/yyyy"). The four
// field lists go in double quotes, or in single quotes for shells that take no double-quoted text.
QString RecordSetInsert(const QString& dataSet, const QString& table, const QStringList& columns,
                        const QString& date, bool doubleQuotedLists);
// The RecordSets table's definition; onlyWhenMissing leaves an existing one alone.
QString RecordSetsDefinition(bool onlyWhenMissing);
// The RecordSets insert of one row: the nine values rsDSName to NoFlds and the five lists FldDescript
// to FldOccurs, each a literal (the lists in double quotes when doubleQuotedLists).
QString RecordSetRowInsert(const QStringList& values, const QStringList& lists, bool doubleQuotedLists);
// Whether the shell still takes "text" as a string literal (the sqlite3 shell stopped at 3.41).
// Asked once per shell program.
bool ShellTakesDoubleQuotedText(const QString& shell);

// Helpers shared with the data-set commands.
void RunOnCurrentDataSet(Runtime& runtime, const QString& sql);
// A work file of the runner ("XQLrun.out", "XQLrun.txt") in the program folder.
QString WorkFile(const Runtime& runtime, const QString& name);
void ShowDataMessage(Runtime& runtime, const QString& text);

}  // namespace kov
