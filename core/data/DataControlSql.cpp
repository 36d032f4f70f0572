/*
 * Builds the shell scripts a data control runs and splits the rows the shell prints back into
 * fields. The inputs come from the control's record: table (field 3), key column (4), title column
 * (5), column count (9), current id (10), skipped column number (11) and record source (12).
 * Navigation statements begin with NavigationHead, so each answer is a headerless row with
 * backquote-separated columns for RowFields or FirstRowFields. When a value held a backquote,
 * UnbrokenSeparator picks a separator, WithSeparator reruns the statement with it, and
 * UnbrokenRowFields splits the result. Values go through Value and column names through
 * ColumnName, while the FindSql condition and the record source go in as written.
 */
#include "core/data/DataControlSql.h"

#include <QRegularExpression>

#include "core/data/SqlText.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"

namespace kov::datacontrol {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr QChar kBackquote = QLatin1Char('`');
// Caps both the fields taken from a row and the column count read from field 9, so the column
// loops never go past what RowFields can return.
constexpr int kMostRowFields = 199;

// The two dot-command lines before every navigation statement.
QString NavigationHead() {
    // The backquote separator lets RowFields split columns at a backquote, and headers off keeps
    // the column-name line out of the row being read.
    return BackquoteLine() + kCrLf + QStringLiteral(".headers off") + kCrLf;
}

QString ArchiveCondition(const Record& record, bool archive) {
    // Archived records carry "||||" in the title column (field 5), the mark ArchiveSql writes, so
    // this clause leaves them out of first, last, next and prior.
    return archive ? QStringLiteral(" and ") + Field(record, 5) + QStringLiteral(" not like '%||||%'")
                   : QString();
}

// A value as it goes into a quoted SQL text: line breaks, apostrophes and tabs escaped.
QString Value(const QString& text) {
    return EscapeText(text);
}

// "name = 'value'" for the columns from first to field 9, the values trimmed.
QStringList SetPairs(const Record& record, const QStringList& columns, const QStringList& values, int first,
                     int skip) {
    QStringList pairs;
    const int last = FieldCount(record);
    // Columns or values past the end of their lists read as empty text through QStringList::value;
    // skip 0 leaves no column out, since i starts at 1 or 2.
    for (int i = first; i <= last; ++i) {
        if (i == skip) continue;
        pairs << ColumnName(columns.value(i - 1)) + QStringLiteral(" = '") +
                     Value(TrimBlanks(values.value(i - 1))) + QLatin1Char('\'');
    }
    return pairs;
}

// The current record id is a value read from the data set: a key holding an apostrophe stays one
// value instead of ending the condition.
QString WhereCurrent(const Record& record) {
    return QStringLiteral(" where ") + Field(record, 4) + QStringLiteral(" like '") +
           Value(TrimBlanks(Field(record, 10))) + QStringLiteral("';");
}

// The octal escapes the shell's .separator takes: any character of any separator written plainly.
QString OctalEscapes(const QString& text) {
    QString escaped;
    // Each character becomes a backslash and three octal digits: 0x1E becomes \036 and 0x1F
    // becomes \037.
    for (const QChar c : text) escaped += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0'));
    return escaped;
}

}  // namespace

QString Field(const Record& record, int n) {
    // Fields are numbered from 1; 0, negative numbers and numbers past the end give an empty text,
    // so a short record reads as empty fields.
    return n >= 1 && n <= record.size() ? record.at(n - 1) : QString();
}

int FieldNumber(const Record& record, int n) {
    return ReadInteger(Field(record, n));
}

int FieldCount(const Record& record) {
    // Example: a field 9 of "5" gives 5, one of "500" gives 199, and a negative value gives 0, so
    // the column loops then run no times.
    return qBound(0, FieldNumber(record, 9), kMostRowFields);
}

QString BackquoteLine() {
    return QStringLiteral(".separator `");
}

QString IdDigits(const QString& text) {
    // Rounds half to even: "42.5" gives "42" and "43.5" gives "44".
    return QString::number(RoundHalfEven(ReadNumber(text)));
}

QString TrimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' ')) ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

QString ColumnName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString trimmed = name.trimmed();
    // An empty or plain name comes back untrimmed, as given; any other name is quoted from its
    // trimmed form, so " first name " is quoted as "first name".
    return trimmed.isEmpty() || plain.match(trimmed).hasMatch() ? name : sqltext::Identifier(trimmed);
}

QString RecordSource(const Record& record) {
    QString source = Field(record, 12);
    qsizetype end = source.size();
    // Example: "select * from journal| " loses its trailing blank and bar; bars and blanks inside
    // the text stay.
    while (end > 0 && (source.at(end - 1) == QLatin1Char('|') || source.at(end - 1) == QLatin1Char(' ')))
        --end;
    source.truncate(end);
    return source;
}

QString FirstLastSql(const Record& record, bool last, bool archive) {
    const QString key = Field(record, 4);
    // The source is wrapped as a subquery, so any select can serve; ordering by the key (field 4)
    // with limit '1' keeps the lowest row (ASC) or the highest (DESC).
    return NavigationHead() + QStringLiteral("select * from (") + RecordSource(record) +
           QStringLiteral(") where (") + key + QStringLiteral(" > '0')") + ArchiveCondition(record, archive) +
           QStringLiteral(" order by ") + key + (last ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
           QStringLiteral(" limit '1';");
}

QString StepId(const QString& id) {
    // A key the user types (P-1) has no number in front: read as one it would be 0, and every step
    // would start again at the first record.
    const QString trimmed = TrimBlanks(id);
    const QChar first = trimmed.isEmpty() ? QLatin1Char('0') : trimmed.at(0);
    // These characters can start a number: a digit, a sign, a point or "&". Example: " 17 " gives
    // "17", while "P-1" stays "P-1"; an empty id counts as a number.
    const bool number = first.isDigit() || QStringLiteral("+-.&").contains(first);
    return number ? IdDigits(id) : id;
}

QString StepSql(const Record& record, bool forward, bool archive) {
    const QString key = Field(record, 4);
    // Both directions read the id whole: ids above 32767 step backwards as well as forwards.
    return NavigationHead() + QStringLiteral("select * from (") + RecordSource(record) +
           QStringLiteral(") where (") + key + (forward ? QStringLiteral(" > '") : QStringLiteral(" < '")) +
           Value(StepId(Field(record, 10))) + QStringLiteral("')") + ArchiveCondition(record, archive) +
           QStringLiteral(" order by ") + key + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) +
           QStringLiteral(" limit '1';");
}

QString FindSql(const Record& record, const QString& searchText) {
    // Example: "17" becomes key = '17', while "0" or a text whose leading number is not above 0
    // goes in trimmed as the whole condition.
    const double number = ReadNumber(searchText);
    const QString condition =
        number > 0 ? Field(record, 4) + QStringLiteral(" = '") + IdDigits(searchText) + QLatin1Char('\'')
                   : searchText.trimmed();
    return NavigationHead() + QStringLiteral("select * from (") + RecordSource(record) +
           QStringLiteral(") where (") + condition + QStringLiteral(") limit '1';");
}

QString DuplicateSql(const Record& record, const QString& title) {
    // The title is a value like any other: O'Brien is looked for, not cut short.
    return QStringLiteral("select * from (") + RecordSource(record) + QStringLiteral(") where ") +
           Field(record, 5) + QStringLiteral(" like '") + Value(TrimBlanks(title)) + QStringLiteral("';");
}

QString AddSql(const Record& record, const QStringList& columns, const QStringList& values, bool keyColumn) {
    const int first = keyColumn ? 2 : 1;
    const int last = FieldCount(record);
    QStringList names;
    QString valuePart;
    for (int i = first; i <= last; ++i) {
        names << ColumnName(columns.value(i - 1));
        // Each value is followed by "', '"; for columns A and B with values a and b, the chops
        // below give "insert or replace into T ( A, B)  values ('a', 'b' );".
        valuePart += Value(values.value(i - 1)) + QStringLiteral("', '");
    }
    QString columnPart = names.join(QStringLiteral(", ")).trimmed();
    while (columnPart.endsWith(QLatin1Char(','))) columnPart.chop(1);
    valuePart = valuePart.trimmed();
    valuePart.chop(1);
    QString tail = columnPart + QStringLiteral(") ") + QStringLiteral(" values ('") + valuePart;
    // Cuts the "', " left after the last value; the closing quote is put back in the return.
    tail.chop(3);
    return QStringLiteral("insert or replace into ") + Field(record, 3) + QStringLiteral(" ( ") + tail +
           QStringLiteral("' ") + QStringLiteral(");");
}

QString UpdateSql(const Record& record, const QStringList& columns, const QStringList& values,
                  bool keyColumn) {
    // Update starts at the same first column as add, and skip 0 leaves none out.
    const QStringList pairs = SetPairs(record, columns, values, keyColumn ? 2 : 1, 0);
    return QStringLiteral("update ") + Field(record, 3) + QStringLiteral(" set ") +
           pairs.join(QStringLiteral(", ")) + QLatin1Char(' ') + WhereCurrent(record);
}

QString DeleteSql(const Record& record) {
    return QStringLiteral("delete from ") + Field(record, 3) + WhereCurrent(record);
}

QString ArchiveSql(const Record& record, const QStringList& columns, const QStringList& values,
                   const QString& title) {
    // The "||||" prefix is what ArchiveCondition looks for, so the record drops out of
    // archive-mode navigation instead of being deleted; field 11's column number is skipped so the
    // title is not set twice.
    QStringList pairs{Field(record, 5) + QStringLiteral(" = '||||") + Value(TrimBlanks(title)) +
                      QLatin1Char('\'')};
    pairs << SetPairs(record, columns, values, 2, FieldNumber(record, 11));
    return QStringLiteral("update ") + Field(record, 3) + QStringLiteral(" set ") +
           pairs.join(QStringLiteral(", ")) + QLatin1Char(' ') + WhereCurrent(record);
}

QString CountSql(const Record& record) {
    return QStringLiteral(".headers off") + kCrLf + QStringLiteral("select count(*) from ") +
           Field(record, 3) + QLatin1Char(';');
}

QString HeaderSql(const Record& record) {
    // With headers on, the first output line holds the column names; "limit 2;" is appended to the
    // record source as it stands.
    return QStringLiteral(".headers on") + kCrLf + RecordSource(record) + QStringLiteral(" limit 2;");
}

QString FirstRowsSql(const Record& record) {
    return NavigationHead() + RecordSource(record) + QStringLiteral(" limit 2;");
}

QString FirstRowSql(const Record& record) {
    return NavigationHead() + RecordSource(record) + QStringLiteral(" limit 1;");
}

QString TableColumnsSql(const Record& record) {
    return QStringLiteral(".headers off") + kCrLf + QStringLiteral("select name from pragma_table_info(") +
           sqltext::Literal(sqltext::Unquoted(Field(record, 3).trimmed())) + QStringLiteral(");");
}

QString ViewSql(const Record& record) {
    QString source = RecordSource(record);
    if (!source.endsWith(QLatin1Char(';'))) source += QLatin1Char(';');
    return QStringLiteral(".separator ,") + kCrLf + QStringLiteral(".headers on") + kCrLf + source;
}

QStringList RowFields(const QString& output) {
    QStringView row(output);
    // Only the line end closing the output goes; a line break inside a value stays.
    if (row.endsWith(QLatin1Char('\n'))) row.chop(row.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    QStringList fields = row.toString().split(kBackquote);
    if (fields.size() > kMostRowFields) fields.resize(kMostRowFields);
    return fields;
}

QStringList FirstRowFields(const QString& output, int columns) {
    QStringList fields = RowFields(output);
    // Nothing is cut when the column count is unknown or when the output holds no more pieces than
    // columns.
    if (columns < 1 || fields.size() <= columns) return fields;
    // Piece N holds the last value of the first row, its line end and the next row's id.
    QString& joined = fields[columns - 1];
    // Example with 2 columns: "1`a\r\n2`b\r\n" splits into "1", "a\r\n2" and "b"; the cut at the
    // last \n and its \r leaves "a", and the resize drops "b".
    qsizetype end = joined.lastIndexOf(QLatin1Char('\n'));
    if (end > 0 && joined.at(end - 1) == QLatin1Char('\r')) --end;
    if (end >= 0) joined.truncate(end);
    fields.resize(columns);
    return fields;
}

QString UnbrokenSeparator(const QString& output) {
    QString separator = QStringLiteral("\x1e\x1f");
    while (output.contains(separator)) separator += QLatin1Char('\x1f');
    return separator;
}

QString WithSeparator(const QString& sql, const QString& separator) {
    const QString escaped = QLatin1Char('"') + OctalEscapes(separator) + QLatin1Char('"');
    QString changed = sql;
    // Only a statement starting with the backquote line changes; the escaped separator goes in
    // twice, once as the column separator and once as the row separator.
    if (changed.startsWith(BackquoteLine()))
        changed.replace(0, BackquoteLine().size(),
                        QStringLiteral(".separator ") + escaped + QLatin1Char(' ') + escaped);
    return changed;
}

QStringList UnbrokenRowFields(const QString& output, const QString& separator) {
    QStringList fields = output.split(separator);
    // The separator written after the last value leaves an empty final piece, which is dropped; a
    // lone empty piece is kept.
    if (fields.size() > 1 && fields.last().isEmpty()) fields.removeLast();
    if (fields.size() > kMostRowFields) fields.resize(kMostRowFields);
    return fields;
}

}  // namespace kov::datacontrol
