#pragma once
// Colour fields: how every colour written in a spec line or command argument becomes a colour number
// (0x00BBGGRR, signed 32-bit).

#include <QString>

namespace kov {

// The light grey every unreadable colour field becomes.
constexpr qint32 kDefaultFieldColor = 0xDFDFDF;

// A positive leading number is taken as the colour; otherwise the text is a colour name; otherwise
// kDefaultFieldColor. So "0", "" and negative (system) colours give the grey: black is "black".
qint32 ColorFromSpec(const QString& text);

// The lowest table index whose name equals the given one once both are trimmed, lower-cased and
// stripped of blanks; -1 when none does.
int FindNamedColor(const QString& name);

// The text the colour dialog leaves in mem0: "&H" + the eight digits 00BBGGRR + "&", the form process
// files use, so it reads back through ColorFromSpec as the same colour (black excepted, as for any
// colour field).
QString ColorToHexText(qint32 color);

}  // namespace kov
