/*
 * Checks and stores the field definitions typed row by row, and turns them into list and SQL
 * texts. Step checks one confirmed box against the stored rows, stores it and answers what the
 * window must show and where the focus goes. Lists then reads the same stored rows. Stored grows
 * store_ on demand, so any row from 0 may be asked for. The static builders only join text.
 */
#include "apps/kovschema/FieldDefinitions.h"

#include <QSet>

#include "core/data/BrowseProcess.h"
#include "core/data/SqlText.h"

namespace kov::schema {

namespace {

// The words SQLite reserves; a name among them cannot stand bare in a statement.
const QSet<QString>& SqlWords() {
    // Built once on first use; every word is lower case, so callers compare lower-cased names.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QString& word :
             QStringLiteral(
                 "abort action add after all alter always analyze and as asc attach autoincrement before begin "
                 "between by cascade case cast check collate column commit conflict constraint create cross "
                 "current current_date current_time current_timestamp database default deferrable deferred "
                 "delete desc detach distinct do drop each else end escape except exclude exclusive exists "
                 "explain fail filter first following for foreign from full generated glob group groups having "
                 "if ignore immediate in index indexed initially inner insert instead intersect into is isnull "
                 "join key last left like limit match materialized natural no not nothing notnull null nulls of "
                 "offset on or order others outer over partition plan pragma preceding primary query raise "
                 "range recursive references regexp reindex release rename replace restrict returning right "
                 "rollback row rows savepoint select set table temp temporary then ties to transaction trigger "
                 "unbounded union unique update using vacuum values view virtual when where window with without")
                 .split(QLatin1Char(' ')))
            set.insert(word);
        return set;
    }();
    return words;
}

// Puts "| " after first and after every entry, the last one included; for example, "rsid" with a
// and b gives "rsid| a| b| ".
QString Joined(const QStringList& entries, const QString& first) {
    QString list = first + QStringLiteral("| ");
    for (const QString& entry : entries) list += entry + QStringLiteral("| ");
    return list;
}

}  // namespace

bool IsUsableName(const QString& name) {
    // Refuses a name that is not a plain table name, is over 64 characters, starts with a digit,
    // or is a reserved word in any case, so "Select" is refused.
    if (!browse::IsPlainTableName(name) || name.size() > 64 || name.front().isDigit()) return false;
    return !SqlWords().contains(name.toLower());
}

std::optional<int> Decimal(const QString& text, int digits) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > digits) return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    return t.toInt();
}

Definition& FieldDefinitions::Stored(int row) {
    while (store_.size() <= row) store_.append(Definition{});
    return store_[row];
}

StepAnswer FieldDefinitions::Step(int row, Column column, const QString& text, int count) {
    Definition& stored = Stored(row);
    StepAnswer answer;
    const auto next = [&answer, row](Column c) {
        answer.focusRow = row;
        answer.focusColumn = c;
    };
    // A refused entry empties the box and keeps the focus there.
    const auto refuse = [&](const QString& message) {
        answer.message = message;
        answer.boxText = QString();
        next(column);
    };
    switch (column) {
    case Description:
        // An empty description keeps what was stored. Lists later shows the name in its place.
        if (!text.isEmpty()) stored[Description] = text;
        next(Name);
        break;
    case Name: {
        const QString name = text.trimmed();
        // An empty name changes nothing, and focusRow stays -1, so the focus stays.
        if (name.isEmpty()) break;
        if (!IsUsableName(name)) {
            refuse(kNameRule);
            break;
        }
        // "rsid" in any case belongs to the key column. The name is compared, ignoring case, with
        // the other rows among the first count, skipping this row, so re-confirming a row's own
        // name passes.
        bool taken = name.toLower() == QLatin1String("rsid");  // the key column's name
        for (int i = 0; i < count && !taken; ++i)
            if (i != row && Stored(i)[Name].trimmed().toLower() == name.toLower()) taken = true;
        if (taken) {
            refuse(kNameTaken);
            break;
        }
        stored[Name] = name;
        next(Length);
        break;
    }
    case Length: {
        // A blank length puts 20 in the box and keeps the focus there, storing nothing until
        // confirmed again.
        if (text.trimmed().isEmpty()) {
            answer.boxText = QStringLiteral("20");
            next(Length);
            break;
        }
        const std::optional<int> length = Decimal(text, 5);
        if (!length || *length < 1) {
            refuse(QString());
            break;
        }
        stored[Length] = QString::number(*length);
        int total = 0;
        // Sums over all defined rows plus this one, even when row is the new row at count. Lengths
        // 10 and 20 plus a new 5 give 35; empty lengths add 0.
        for (int i = 0; i <= qMax(row, count - 1); ++i) total += Stored(i)[Length].toInt();
        answer.recordLength = total;
        next(Type);
        break;
    }
    case Type: {
        // Blank becomes "S"; any other text is stored upper-cased.
        const QString type = text.trimmed().isEmpty() ? QStringLiteral("S") : text.trimmed().toUpper();
        stored[Type] = type;
        answer.boxText = type;
        next(Occurs);
        break;
    }
    case Occurs: {
        // Anything but a positive number of up to nine digits becomes 1.
        stored[Occurs] = QString::number(Decimal(text, 9).value_or(0) < 1 ? 1 : *Decimal(text, 9));
        answer.boxText = stored[Occurs];
        // Rows before the last are corrected in place; only the last one adds a field.
        if (row == count) {
            // A row confirmed without its name or length is not a field yet.
            if (stored[Name].isEmpty() || stored[Length].isEmpty()) {
                next(stored[Name].isEmpty() ? Name : Length);
                break;
            }
            answer.fieldAdded = true;
        }
        // The focus moves to the next row's description, both for a new field and for a corrected
        // row.
        answer.focusRow = row + 1;
        answer.focusColumn = Description;
        break;
    }
    }
    return answer;
}

RecordSetLists FieldDefinitions::Lists(int count) {
    QStringList descriptions, names, types, lengths, occurs;
    for (int i = 0; i < count; ++i) {
        const Definition& d = Stored(i);
        names << d[Name];
        descriptions << (d[Description].isEmpty() ? d[Name] : d[Description]);
        types << d[Type];
        lengths << d[Length];
        occurs << d[Occurs];
    }
    // Occurs keeps the key column's 1 first and loses its trailing "| "; occurs 1 and 3 give "1|
    // 1| 3".
    QString occursList = Joined(occurs, QStringLiteral("1"));
    occursList.chop(2);
    // names is returned bare, without the key column, for CreateTable and InsertRecord.
    return {names,
            {Joined(descriptions, QStringLiteral("Record ID")), Joined(names, QStringLiteral("rsid")),
             Joined(types, QStringLiteral("S")), Joined(lengths, QStringLiteral("50")), occursList}};
}

QString FieldDefinitions::CreateTable(const QString& table, const QStringList& names) {
    QString create = QStringLiteral("Create Table ") + table + QStringLiteral(" ( rsID integer primary key autoincrement, ");
    for (const QString& name : names) create += name + QStringLiteral(" text, ");
    // Removes the last ", "; with no names, this cuts the key column's own comma.
    create.chop(2);
    create += QStringLiteral(" ) ;");
    return create;
}

QString FieldDefinitions::DumpTable(const QString& table, const QString& dump) {
    const QString crLf = QStringLiteral("\r\n");
    // Shell dot commands separated by CRLF: send output to the dump file, dump the table, then
    // quit.
    return QStringLiteral(".output ") + sqltext::DotArgument(dump) + crLf + QStringLiteral(".dump ") + table + crLf +
           QStringLiteral(".quit");
}

QString FieldDefinitions::InsertRecord(const QString& table, const QStringList& names, const QStringList& texts) {
    QStringList values;
    for (const QString& text : texts) values << sqltext::Literal(text);
    const QString columns = QLatin1Char(' ') + names.join(QStringLiteral(", ")) + QStringLiteral(" ) ");
    return QStringLiteral("insert into ") + table + QStringLiteral(" ( ") + columns + QStringLiteral("  Values ( ") +
           values.join(QStringLiteral(", ")) + QStringLiteral(" ); ");
}

}  // namespace kov::schema
