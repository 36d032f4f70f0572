#include "core/commands/CoreCommands.h"

#include "core/commands/ColorCommands.h"
#include "core/commands/FileCommands.h"
#include "core/commands/DataSetCommands.h"
#include "core/commands/ListCommands.h"
#include "core/commands/MemoryCommands.h"
#include "core/commands/QueryCommands.h"
#include "core/commands/MessageCommands.h"
#include "core/commands/SystemCommands.h"
#include "core/commands/TableCommands.h"
#include "core/commands/UserCommands.h"
#include "core/runtime/Dispatcher.h"

namespace kov {

// Each family file defines its Register function; this list is the one place they are called from.
void RegisterCoreCommands(Dispatcher& dispatcher) {
    RegisterColorCommands(dispatcher);
    RegisterDataSetCommands(dispatcher);
    RegisterListCommands(dispatcher);
    RegisterQueryCommands(dispatcher);
    RegisterTableCommands(dispatcher);
    RegisterMessageCommands(dispatcher);
    RegisterUserCommands(dispatcher);
    RegisterFileCommands(dispatcher);
    RegisterSystemCommands(dispatcher);
    RegisterMemoryCommands(dispatcher);
}

}  // namespace kov
