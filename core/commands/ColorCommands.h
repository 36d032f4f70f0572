#pragma once
// tablergb= and tablefont=: page through the colour table and the installed fonts into labels.

namespace kov {

class Dispatcher;

void RegisterColorCommands(Dispatcher& dispatcher);

}  // namespace kov
