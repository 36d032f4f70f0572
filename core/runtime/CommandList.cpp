#include "core/runtime/Runtime.h"

namespace kov {

void Runtime::RunCommandList(const QString& list) {
    for (const QString& item : list.split(QLatin1Char('|'))) {
        if (!item.isEmpty()) RunItem(item);
    }
}

}  // namespace kov
