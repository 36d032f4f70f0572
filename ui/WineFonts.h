#pragma once
// Process files name Windows fonts. fonts-wine ships look-alikes of Tahoma and MS Sans Serif that
// fontconfig does not see; adding them to the application keeps screen layouts close.

#include <QString>

namespace kov {

inline constexpr char kWineFontFolder[] = "/usr/share/wine/fonts";

// Adds every TrueType file of the folder; returns how many were taken. Needs a QGuiApplication.
int AddWineFonts(const QString& folder = QLatin1String(kWineFontFolder));

}  // namespace kov
