/*
 * Picks the font name a spec field asks for by matching it, trimmed and case-insensitively,
 * against the installed fonts. The Platform overload only supplies that list.
 */
#include "core/color/FontSpec.h"

#include "core/platform/Platform.h"

namespace kov {

QString FontFromSpec(const QString& text, const QString& currentFont, const QStringList& installedFonts) {
    const QString wanted = text.trimmed().toUpper();
    for (const QString& font : installedFonts) {
        // The spec's own spelling is returned, not the installed font's, so "  ARIAL " matching
        // "Arial" gives "ARIAL".
        if (font.trimmed().toUpper() == wanted) return text.trimmed();
    }
    return currentFont.trimmed();
}

QString FontFromSpec(Platform& platform, const QString& text, const QString& currentFont) {
    return FontFromSpec(text, currentFont, platform.InstalledFonts());
}

}  // namespace kov
