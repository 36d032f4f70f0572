#pragma once
// Process files name Windows fonts. fonts-wine ships look-alikes of Tahoma, MS Sans Serif and others
// that fontconfig does not see; adding them to the application keeps screen layouts close. They are
// added only when a screen asks for a font that is missing, which keeps them out of start-up.

#include <QString>

namespace kov {

inline constexpr char kWineFontFolder[] = "/usr/share/wine/fonts";

// Adds the TrueType files of the folder made for the family ("Tahoma": tahoma.ttf and tahomabd.ttf,
// by file name); when no file name fits, every file not added yet. Each file is added once. Returns
// how many were added by this call. Needs a QGuiApplication.
int AddWineFonts(const QString& family, const QString& folder = QLatin1String(kWineFontFolder));

}  // namespace kov
