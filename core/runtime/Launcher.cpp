#include "core/runtime/Runtime.h"

namespace kov {

void Runtime::RunItem(const QString& item) {
    const QString text = Substitute(item).trimmed();
    if (text.isEmpty()) return;
    const QString firstWord = text.section(QLatin1Char(' '), 0, 0);
    if (firstWord.contains(QLatin1Char('='))) RunCommand(text);
}

}  // namespace kov
