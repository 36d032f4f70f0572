#pragma once
// The statements a data control sends to the shell, built from its twelve-field record, and the
// reading of the rows that come back. Plain text in, plain text out: the screen supplies the texts
// of its boxes, the runner runs what these return.

#include <QString>
#include <QStringList>

namespace kov::datacontrol {

// The record of one data control ("tdatspec="): field n at index n - 1.
using Record = QStringList;

// Field n of a record (empty when the record is shorter), and its number (leading-number rule).
QString Field(const Record& record, int n);
int FieldNumber(const Record& record, int n);
// How many columns the control covers (field 9), never more than a row can bring.
int FieldCount(const Record& record);

// ".separator " and the backquote: the shell then separates the columns of a row by a backquote.
QString BackquoteLine();

// The record id of field 10 (or any id text) as whole decimal digits: ids of any size up to 2^53.
QString IdDigits(const QString& text);

// A column name as SQL takes it: a plain name as written, any other ("first name") quoted.
QString ColumnName(const QString& name);

// Blanks (only blanks: line breaks and tabs belong to the value) cut from both ends.
QString TrimBlanks(const QString& text);

// The record source (field 12) as the statements take it: a spec line given as a command list item
// ("tdatspec=…,select * from journal|", the line datc= makes) ends in "|", which is no SQL, so
// blanks and "|" are cut from its end.
QString RecordSource(const Record& record);

// first (last = false) and last: the record with the lowest or highest key. Archive mode skips
// records marked as archived.
QString FirstLastSql(const Record& record, bool last, bool archive);
// The current record id (field 10) as next and prior compare it: its whole number (decimal digits),
// or, for a key without a number in front (a part number typed by the user), the text as it is.
QString StepId(const QString& id);
// next (forward = true) and prior: the record after or before the current record id (field 10).
QString StepSql(const Record& record, bool forward, bool archive);
// dbfind: a search text whose value is a number above 0 finds that key; any other text is the
// condition itself (a WHERE clause without the word where).
QString FindSql(const Record& record, const QString& searchText);
// The no-duplicates check: records whose title column is like the title.
QString DuplicateSql(const Record& record, const QString& title);
// add: columns and values from the first column (2 in key-column mode) to field 9; values as the
// boxes hold them.
QString AddSql(const Record& record, const QStringList& columns, const QStringList& values, bool keyColumn);
// update: the same columns set to the trimmed values, for the current record id.
QString UpdateSql(const Record& record, const QStringList& columns, const QStringList& values,
                  bool keyColumn);
// delete without archive mode.
QString DeleteSql(const Record& record);
// delete in archive mode: the title column marked "||||" + title, the other columns from 2 on
// (the title field left out) written as update writes them.
QString ArchiveSql(const Record& record, const QStringList& columns, const QStringList& values,
                   const QString& title);
// The fill at screen fill: the record count, the column names, the first rows.
QString CountSql(const Record& record);
QString HeaderSql(const Record& record);
QString FirstRowsSql(const Record& record);
// The first row alone, for reading it again when a value held a backquote.
QString FirstRowSql(const Record& record);
// The column names of the table (field 3) from its definition, one a line: an empty table gives
// the shell no header line to read them from.
QString TableColumnsSql(const Record& record);
// view and grid: the record source as comma-separated rows with a header line.
QString ViewSql(const Record& record);

// The fields of a row as the shell wrote it, split at every backquote (at most 199); the line end
// closing the output is the row's, not the last value's.
QStringList RowFields(const QString& output);
// The first row of an output that may hold more: with columns known, the last column ends at the
// last line break before the next row's first backquote.
QStringList FirstRowFields(const QString& output, int columns);

// Reading a row that a backquote in a value broke: the same statement again with a separator that
// occurs nowhere in the first output, so no value can hold it. It begins with the record separator
// (0x1E) and has no part that is both its start and its end, so it cannot be found straddling a
// value and the separator after it.
QString UnbrokenSeparator(const QString& output);
// sql (a statement made by the functions above) with its backquote line replaced by one that
// separates both columns and rows by separator.
QString WithSeparator(const QString& sql, const QString& separator);
// The fields of the one row that output holds, written with separator after every value.
QStringList UnbrokenRowFields(const QString& output, const QString& separator);

}  // namespace kov::datacontrol
