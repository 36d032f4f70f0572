#pragma once
// Ending the runtime, the logon or the machine (quit=, xquit=, logoff=, forcelogoff=), the dialog
// hand-overs (fonts=, colors=, open=, printers=) and the wave sound (plays=, playwave=, playloop=,
// playstop=).

namespace kov {

class Dispatcher;

void RegisterSystemCommands(Dispatcher& dispatcher);

}  // namespace kov
