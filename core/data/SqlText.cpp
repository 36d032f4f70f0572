/*
 * Builds SQL text for the shell (quoted names, literals and dot-command arguments) and reads
 * column names back out of a CREATE TABLE column list. Quoted doubles the quote character for
 * identifiers and literals. Plain decides, by ASCII name rules and the reserved-word set, when
 * SqlName can leave a name bare. ColumnNames splits the column list at its top-level commas, using
 * the quote pairs from ClosingQuote. It drops table constraints and passes each definition's
 * FirstWord through Unquoted, which strips the surrounding quotes and undoes doubling.
 */
#include "core/data/SqlText.h"

#include <QSet>

namespace kov::sqltext {

namespace {

// Each quote inside the text is doubled: O'Brien quoted with ' gives 'O''Brien'.
QString Quoted(const QString& text, QChar quote) {
    QString inner = text;
    inner.replace(quote, QString(2, quote));
    return quote + inner + quote;
}

// These are the four quote forms SQLite accepts around a name; a null QChar means the character
// opens no quote, which callers test with isNull.
QChar ClosingQuote(QChar opening) {
    if (opening == QLatin1Char('[')) return QLatin1Char(']');
    if (opening == QLatin1Char('"') || opening == QLatin1Char('`') || opening == QLatin1Char('\''))
        return opening;
    return {};
}

// The leading word of a definition: a quoted name whole (doubled quotes kept inside), else the
// text up to a blank or a parenthesis.
QString FirstWord(const QString& definition) {
    if (definition.isEmpty()) return {};
    const QChar closing = ClosingQuote(definition[0]);
    if (!closing.isNull()) {
        qsizetype i = 1;
        while (i < definition.size()) {
            if (definition[i] == closing) {
                // Brackets have no escape, so a ] always ends the name, while a doubled quote of
                // any other kind stays part of it: "a""b" text gives "a""b".
                if (closing != QLatin1Char(']') && i + 1 < definition.size() &&
                    definition[i + 1] == closing) {
                    i += 2;
                    continue;
                }
                return definition.left(i + 1);
            }
            ++i;
        }
        // An unclosed quote takes the rest of the definition.
        return definition;
    }
    qsizetype end = 0;
    while (end < definition.size() && !definition[end].isSpace() && definition[end] != QLatin1Char('(') &&
           definition[end] != QLatin1Char(')'))
        ++end;
    return definition.left(end);
}

bool IsTableConstraint(const QString& definition) {
    // simplified collapses runs of white space, so "primary   key (a)" matches too; the
    // parentheses after UNIQUE and CHECK keep a column named, say, checked from being taken for a
    // constraint.
    const QString upper = definition.toUpper().simplified();
    for (const char* word :
         {"CONSTRAINT ", "PRIMARY KEY", "FOREIGN KEY", "UNIQUE(", "UNIQUE (", "CHECK(", "CHECK ("})
        if (upper.startsWith(QLatin1String(word))) return true;
    return false;
}

// The installed shell's reserved words; a column or table of one of these names needs quotes.
const QSet<QString>& Keywords() {
    // Built once, on first use.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w :
             {"ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "AS", "ASC",
              "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST",
              "CHECK", "COLLATE", "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS",
              "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT",
              "DEFERRABLE", "DEFERRED", "DELETE", "DESC", "DETACH", "DISTINCT", "DO", "DROP", "EACH",
              "ELSE", "END", "ESCAPE", "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXISTS", "EXPLAIN", "FAIL",
              "FILTER", "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FROM", "FULL", "GENERATED", "GLOB",
              "GROUP", "GROUPS", "HAVING", "IF", "IGNORE", "IMMEDIATE", "IN", "INDEX", "INDEXED",
              "INITIALLY", "INNER", "INSERT", "INSTEAD", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN",
              "KEY", "LAST", "LEFT", "LIKE", "LIMIT", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOT",
              "NOTHING", "NOTNULL", "NULL", "NULLS", "OF", "OFFSET", "ON", "OR", "ORDER", "OTHERS",
              "OUTER", "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "PRIMARY", "QUERY", "RAISE",
              "RANGE", "RECURSIVE", "REFERENCES", "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE",
              "RESTRICT", "RETURNING", "RIGHT", "ROLLBACK", "ROW", "ROWS", "SAVEPOINT", "SELECT", "SET",
              "TABLE", "TEMP", "TEMPORARY", "THEN", "TIES", "TO", "TRANSACTION", "TRIGGER", "UNBOUNDED",
              "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN",
              "WHERE", "WINDOW", "WITH", "WITHOUT"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

bool Plain(const QString& name) {
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (const QChar c : name) {
        // Only ASCII letters, digits and underscores pass, because isLetterOrNumber alone would
        // also let accented letters through; a leading digit was already refused above.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 0x7F) return false;
    }
    // Keywords are compared in upper case, so both order and Order need quotes.
    return !Keywords().contains(name.toUpper());
}

}  // namespace

QString SqlName(const QString& name) {
    // my col gives "my col", select gives "select", and total stays bare.
    return Plain(name) ? name : Identifier(name);
}

QStringList UniqueColumnNames(const QStringList& names, const QStringList& reserved) {
    QStringList result;
    QSet<QString> taken;
    for (const QString& name : reserved) taken.insert(name.toLower());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // An empty name becomes column plus its 1-based position. A clash with a reserved or
        // earlier name, case ignored, gets _2, _3 and so on until the name is free. For example,
        // names id, ID, "" with reserved rowid give id, ID_2, column3.
        const QString base = names[i].isEmpty() ? QStringLiteral("column%1").arg(i + 1) : names[i];
        QString name = base;
        for (int n = 2; taken.contains(name.toLower()); ++n) name = base + QStringLiteral("_%1").arg(n);
        taken.insert(name.toLower());
        result << name;
    }
    return result;
}

QString Identifier(const QString& name) {
    return Quoted(name, QLatin1Char('"'));
}
QString Literal(const QString& value) {
    return Quoted(value, QLatin1Char('\''));
}
QString DoubleQuotedLiteral(const QString& value) {
    return Quoted(value, QLatin1Char('"'));
}

// Backslashes and double quotes are escaped with a backslash, backslashes first so the added ones
// are not doubled: C:\a"b gives "C:\\a\"b".
QString DotArgument(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    inner.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool IsErrorLine(const QString& line) {
    const QString lower = line.toLower();
    // Case is ignored, and the words may stand anywhere in the line.
    return lower.contains(QLatin1String("sql error")) || lower.contains(QLatin1String("incomplete sql"));
}

QString JoinSchemaLines(const QStringList& lines) {
    // Lines are joined with nothing between them, so each must carry its own line end. CR LF is
    // replaced before lone CR and LF, so it becomes one space rather than two.
    QString text = lines.join(QString());
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

QString Unquoted(const QString& name) {
    const QString trimmed = name.trimmed();
    // Fewer than two characters cannot hold a pair of quotes.
    if (trimmed.size() < 2) return trimmed;
    const QChar closing = ClosingQuote(trimmed[0]);
    if (closing.isNull() || trimmed.back() != closing) return trimmed;
    QString inner = trimmed.mid(1, trimmed.size() - 2);
    // Doubled quotes are undone except inside brackets, which have no escape: "a""b" gives a"b,
    // and [x] gives x.
    if (closing != QLatin1Char(']')) inner.replace(QString(2, closing), QString(closing));
    return inner;
}

// columnPart starts after the opening parenthesis of a column list. The loop stops at the first )
// that closes no ( of its own and ignores what follows it. For example, a int, "b c" text default
// (1), primary key(a)) without rowid gives a and b c.
QStringList ColumnNames(const QString& columnPart) {
    QStringList definitions;
    QString current;
    int depth = 0;
    QChar closing;
    bool ended = false;
    for (qsizetype i = 0; i < columnPart.size() && !ended; ++i) {
        const QChar c = columnPart[i];
        // Inside quotes every character is kept, so commas and parentheses there split nothing.
        if (!closing.isNull()) {
            current += c;
            if (c == closing) closing = QChar();  // a doubled quote reopens at once
            continue;
        }
        if (!ClosingQuote(c).isNull()) {
            closing = ClosingQuote(c);
            current += c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            current += c;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0) {
                ended = true;
            } else {
                --depth;
                current += c;
            }
        } else if (c == QLatin1Char(',') && depth == 0) {
            definitions << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last comma is the last definition, even when it is empty.
    definitions << current;

    QStringList names;
    for (const QString& definition : definitions) {
        const QString trimmed = definition.trimmed();
        // Empty pieces, such as those from a trailing comma, and table constraints give no name.
        if (trimmed.isEmpty() || IsTableConstraint(trimmed)) continue;
        names << Unquoted(FirstWord(trimmed));
    }
    return names;
}

}  // namespace kov::sqltext
