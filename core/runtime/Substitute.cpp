#include "core/runtime/Runtime.h"

namespace kov {

QString Runtime::Substitute(const QString& text) const { return text; }

}  // namespace kov
