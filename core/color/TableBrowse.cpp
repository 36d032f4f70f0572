/*
 * Shows one colour-table entry or one installed font in screen labels through ScreenAccess. Each
 * label is checked just before the change made to it.
 */
#include "core/color/TableBrowse.h"

#include "core/color/ColorTable.h"
#include "core/runtime/ScreenAccess.h"

namespace kov {

std::optional<QString> ShowTableColor(ScreenAccess& screen, int index, int captionLabel, int swatchLabel) {
    // Entry 0 (black) is out of reach here, as it always was.
    if (index < 1 || index > kColorTableLast) return QString();
    const ColorEntry& entry = ColorTable()[index];
    // The caption label is set before the swatch label is even checked, so a missing swatch fails
    // after the caption has changed.
    if (!screen.HasLabel(captionLabel)) return std::nullopt;
    screen.SetLabelCaption(captionLabel, entry.name);
    if (!screen.HasLabel(swatchLabel)) return std::nullopt;
    screen.SetLabelBackColor(swatchLabel, ColorTableValue(index));
    // Entry 3, "steel blue", gives "steelblue".
    return QString(entry.name).remove(QLatin1Char(' '));
}

std::optional<QString> ShowTableFont(ScreenAccess& screen, const QStringList& installedFonts, int index,
                                     int label) {
    // Font 0 is never shown, as it never was.
    if (index <= 0 || index >= installedFonts.size()) return QString();
    if (!screen.HasLabel(label)) return std::nullopt;
    const QString& name = installedFonts[index];
    screen.SetLabelFont(label, name);
    screen.SetLabelCaption(label, name);
    return name;
}

}  // namespace kov
