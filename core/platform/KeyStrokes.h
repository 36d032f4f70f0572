#pragma once
// The usual key notation of remotea=: characters type themselves; "+" Shift, "^" Ctrl and "%" Alt
// hold for the next key or a "(...)" group; "{NAME}" or "{NAME n}" a named key (n times), "{+}" and
// friends the character itself; "~" Enter.

#include <QList>
#include <QString>

namespace kov {

struct KeyStroke {
    QString key;  // one character, or a named key in upper case ("ENTER", "F5", "LEFT")
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const KeyStroke&) const = default;
};

// Unknown names and unbalanced braces are typed as they stand.
QList<KeyStroke> ParseKeyStrokes(const QString& keys);

}  // namespace kov
