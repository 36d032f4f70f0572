#pragma once
// The data-control commands: datctrl= and the modes it works in (archive=, nodupes=, iskov=).

namespace kov {

class Dispatcher;

void RegisterDataControlCommands(Dispatcher& dispatcher);

}  // namespace kov
