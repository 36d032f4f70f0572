#pragma once
// Names and values from outside (typed by the user, read from files or data sets) written into
// statements and dot-commands so that each stays one name or one value.

#include <QString>
#include <QStringList>

namespace kov::sqltext {

// "name" with inner double quotes doubled.
QString Identifier(const QString& name);
// The name as it goes into a statement: bare when it is a plain word that is no SQL keyword of the
// installed shell, else a quoted identifier.
QString SqlName(const QString& name);
// Names taken from outside (a file's header) made ready for a create statement: an empty name
// becomes "column" + its position, a name met before (letter case aside, the reserved ones
// included) gets "_2", "_3"... so the create never fails on them.
QStringList UniqueColumnNames(const QStringList& names, const QStringList& reserved = {});
// 'value' with apostrophes doubled.
QString Literal(const QString& value);
// "value" with inner double quotes doubled: a double-quoted string literal for shells that still
// take them.
QString DoubleQuotedLiteral(const QString& value);
// One argument of a shell dot-command: "text" with backslashes and double quotes escaped.
QString DotArgument(const QString& text);

// True for an output line that reports a failing or unfinished statement (lower-case test).
bool IsErrorLine(const QString& line);

// .schema output as one text: lines joined without separators, line breaks and tabs as blanks.
QString JoinSchemaLines(const QStringList& lines);
// A name as written in a statement ("a b", `a`, [a], 'a', or bare) without its quotes.
QString Unquoted(const QString& name);
// The column names of a table definition, given the text after its first "(": definitions are cut
// at commas outside parentheses and quotes, up to the closing parenthesis; table constraints are
// no columns. Each name is the definition's first word without quotes.
QStringList ColumnNames(const QString& columnPart);

}  // namespace kov::sqltext
