/*
 * Gives this runtime and the command text to the dispatcher.
 */
#include "core/runtime/Runtime.h"

namespace kov {

void Runtime::RunCommand(const QString& command) { dispatcher_.Run(*this, command); }

}  // namespace kov
