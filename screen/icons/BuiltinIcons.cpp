#include "screen/icons/BuiltinIcons.h"

namespace kov::screen {

// The set is drawn next; until then no name has a picture.
QStringList BuiltinIconNames() {
    return {};
}

bool HasBuiltinIcon(const QString&) {
    return false;
}

QPixmap BuiltinIcon(const QString&, QSize) {
    return {};
}

}  // namespace kov::screen
