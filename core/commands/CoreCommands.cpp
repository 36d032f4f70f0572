#include "core/commands/CoreCommands.h"

#include "core/commands/ColorCommands.h"
#include "core/commands/DataControlCommands.h"
#include "core/commands/DataSetCommands.h"
#include "core/commands/FileCommands.h"
#include "core/commands/GeneratorCommands.h"
#include "core/commands/ListCommands.h"
#include "core/commands/MemoryCommands.h"
#include "core/commands/MessageCommands.h"
#include "core/commands/QueryCommands.h"
#include "core/commands/SystemCommands.h"
#include "core/commands/TableCommands.h"
#include "core/commands/UserCommands.h"
#include "core/runtime/Dispatcher.h"

namespace kov {

namespace {

using RegisterFunction = void (*)(Dispatcher&);

// Each family file ends with its table of words and a Register function that adds it; this list is
// the one place they are called from.
constexpr RegisterFunction kCoreFamilies[] = {
    RegisterColorCommands,  RegisterDataSetCommands, RegisterListCommands,    RegisterQueryCommands,
    RegisterTableCommands,  RegisterMessageCommands, RegisterUserCommands,    RegisterFileCommands,
    RegisterSystemCommands, RegisterMemoryCommands,  RegisterComputeCommands, RegisterRowCopyCommands,
    RegisterDataControlCommands, RegisterGeneratorCommands,
};

}  // namespace

void RegisterCoreCommands(Dispatcher& dispatcher) {
    for (RegisterFunction registerFamily : kCoreFamilies) registerFamily(dispatcher);
}

}  // namespace kov
