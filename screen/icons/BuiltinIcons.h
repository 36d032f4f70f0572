#pragma once
// The program's own icon set: one SVG per name, compiled in, rendered once per name and size.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kov::screen {

// Every name of the set (the icon-name list's names and XTABLE), upper case, sorted.
QStringList BuiltinIconNames();
bool HasBuiltinIcon(const QString& upperName);
// The icon rendered at size (32 x 32 when empty); null when the set has no such name.
QPixmap BuiltinIcon(const QString& upperName, QSize size = QSize());

}  // namespace kov::screen
