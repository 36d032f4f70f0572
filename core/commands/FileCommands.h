#pragma once
// Files and documents: kill=, copy=, ren=, append=, parspec=, browser=, and the help document
// (help=) and the folder runner (start=).

namespace kov {

class Dispatcher;

void RegisterFileCommands(Dispatcher& dispatcher);

}  // namespace kov
