#pragma once
// The named-colour table: 147 fixed entries, looked up by name (ColorSpec) and paged through by index
// (tablergb=, bar charts).

#include <QList>
#include <QString>

namespace kov {

struct ColorEntry {
    QString name;   // as stored: some names hold blanks or capitals ("steel blue", "MetallicGreen")
    QString value;  // "&H" + hexadecimal colour number + "&"
};

// The highest index; look-ups run over 0..kColorTableLast inclusive.
constexpr int kColorTableLast = 146;

// Fills the table. Idempotent; the screen calls it once before any colour is read, and ColorTable()
// fills it on first use as well.
void InitColorTable();
const QList<ColorEntry>& ColorTable();
// The colour number of entry index read from its value text; 0 for an index outside the table.
qint32 ColorTableValue(int index);

}  // namespace kov
