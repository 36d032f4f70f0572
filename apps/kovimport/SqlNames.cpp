/*
 * Decides how names appear in SQL statements. A name goes in bare only when it is ASCII letters,
 * digits and underscores, does not start with a digit and is not one of the shell's keywords; any
 * other name goes through sqltext::Identifier. ColumnNames then gives every column a name that
 * differs, letter case aside, from the reserved names and from every name before it.
 */
#include "apps/kovimport/SqlNames.h"

#include <QSet>

#include "core/data/SqlText.h"

namespace kov::kovimport {

namespace {

// The installed shell's reserved words; a column or table of one of these names needs quotes.
const QSet<QString>& Keywords() {
    // The set is built once, on the first call. Its words are upper case, so callers must compare
    // upper-cased names.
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
    // An empty name, or one that starts with a digit, cannot stand bare.
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (const QChar c : name) {
        // isLetterOrNumber also accepts non-ASCII letters, so the 0x7F test is what keeps bare
        // names ASCII.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 0x7F) return false;
    }
    // Example: "order" and "Select" are keywords and get quoted, while "orders" stays bare.
    return !Keywords().contains(name.toUpper());
}

}  // namespace

QString SqlName(const QString& name) {
    return Plain(name) ? name : sqltext::Identifier(name);
}

QStringList ColumnNames(const QStringList& names, const QStringList& reserved) {
    QStringList result;
    QSet<QString> taken;
    for (const QString& name : reserved) taken.insert(name.toLower());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Positions count from 1. Example: an empty third name becomes "column3", which can itself
        // take a suffix if that name is already taken.
        const QString base = names[i].isEmpty() ? QStringLiteral("column%1").arg(i + 1) : names[i];
        QString name = base;
        // Suffixes start at 2 for each name. Example: "id", "ID", "id" give "id", "ID_2", "id_3".
        for (int n = 2; taken.contains(name.toLower()); ++n) name = base + QStringLiteral("_%1").arg(n);
        taken.insert(name.toLower());
        result << name;
    }
    return result;
}

}  // namespace kov::kovimport
