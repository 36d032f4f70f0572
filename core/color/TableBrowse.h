#pragma once
// Paging through the colour table and the installed fonts into labels (tablergb=, tablefont=), for
// processes that build their own colour or font chooser out of labels.

#include <QString>
#include <QStringList>
#include <optional>

namespace kov {

class ScreenAccess;

// Entry index (1..146): its stored name becomes the caption of label captionLabel and its colour the
// back colour of label swatchLabel; gives the name without blanks. An index outside 1..146 gives the
// empty text and changes nothing. nullopt when a label is missing: the command fails there, with
// whatever it already changed left in place.
std::optional<QString> ShowTableColor(ScreenAccess& screen, int index, int captionLabel, int swatchLabel);

// Installed font index (1..count-1): label's font and caption become that font's name, which is
// given back. Other indices give the empty text; nullopt when the label is missing.
std::optional<QString> ShowTableFont(ScreenAccess& screen, const QStringList& installedFonts, int index,
                                     int label);

}  // namespace kov
