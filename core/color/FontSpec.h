#pragma once
// Font-name fields: a spec's font name is used only when a screen font of that name is installed.

#include <QString>
#include <QStringList>

namespace kov {

class Platform;

// text, as written and trimmed, when some installed font bears that name (compared trimmed and in
// upper case); otherwise currentFont, trimmed.
QString FontFromSpec(const QString& text, const QString& currentFont, const QStringList& installedFonts);
QString FontFromSpec(Platform& platform, const QString& text, const QString& currentFont);

}  // namespace kov
