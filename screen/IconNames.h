#pragma once
// The names of the program's built-in icons, as process files refer to them.

#include <QString>
#include <QStringList>

namespace kov::screen {

// The icon-name list: upper-case names separated by ", " (two blanks before CONTROL, EXPLORER, LIST,
// PRINTFAX and REG, as the program has always written it), with "AAA" at both ends so that every
// name is followed by a comma.
const QString& IconNameList();

// The distinct names of the list, in its order.
QStringList ListedIconNames();

// A field names a built-in icon when its trimmed lower-case text followed by "," occurs in the
// lower-case list (so a tail of a listed name passes too).
bool IsIconNameIgnoringCase(const QString& field);

// imgin='s check: the source as given, followed by ",", occurs in the list as written (so "butgreen"
// does not pass, "BUTGREEN" does).
bool IsIconNameExactCase(const QString& source);

}  // namespace kov::screen
