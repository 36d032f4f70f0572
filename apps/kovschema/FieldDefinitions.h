#pragma once
// The field definitions of the record-set master's table, without widgets: the names it accepts, the
// checks of each box of a definition row as it is confirmed, and the lists RecordSets and the table
// are made from. The window shows the rows and carries out what a step answers.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kov::schema {

inline const QString kNameRule = QStringLiteral(
    "A name may hold only letters, digits and \"_\", start with a letter or \"_\", be at most 64 "
    "characters long and be no SQL word. Try again");
inline const QString kNameTaken = QStringLiteral("You have chosen a name that already exists. Try again");

// A table or field name SQL takes bare and a file name can hold.
bool IsUsableName(const QString& name);

// Decimal digits only, at most digits long: the number, else nullopt.
std::optional<int> Decimal(const QString& text, int digits);

// The boxes of a definition row, left to right.
enum Column { Description, Name, Length, Type, Occurs };
using Definition = std::array<QString, 5>;

// What confirming one box asks of the window, in this order: show message, give the box boxText,
// show recordLength, add a field (the count grows by one and a row for the next field is made), then
// move the focus (to a row that exists; focusRow -1: the focus stays).
struct StepAnswer {
    QString message;
    std::optional<QString> boxText;
    std::optional<int> recordLength;
    bool fieldAdded = false;
    int focusRow = -1;
    Column focusColumn = Description;
};

// The lists of a table's RecordSets row: descriptions, names, types, lengths and occurs, each
// "first| entry| entry| ..." with the key column first (occurs without its last "| ").
struct RecordSetLists {
    QStringList names;
    QStringList lists;
};

class FieldDefinitions {
public:
    // The definition of row (from 0); rows not yet seen are made empty. Definitions stay while the
    // program runs, so a row shown again shows what it held.
    Definition& Stored(int row);

    // Box column of row confirmed with text, count fields defined so far.
    StepAnswer Step(int row, Column column, const QString& text, int count);

    // The first count definitions as RecordSets takes them.
    RecordSetLists Lists(int count);
    // The statement that makes the table with the key column and one text column per name.
    static QString CreateTable(const QString& table, const QStringList& names);
    // The statement that adds one record: texts (as they are, quoted here) into the columns names.
    // The shell lines that write the table's SQL text into the file dump.
    static QString DumpTable(const QString& table, const QString& dump);
    static QString InsertRecord(const QString& table, const QStringList& names, const QStringList& texts);

private:
    QList<Definition> store_;
};

}  // namespace kov::schema
