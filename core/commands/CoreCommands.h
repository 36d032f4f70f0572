#pragma once
// The command families that need no screen, registered into a dispatcher from one list.

namespace kov {

class Dispatcher;

void RegisterCoreCommands(Dispatcher& dispatcher);

}  // namespace kov
