#pragma once
// Message and input boxes: msgbox=, inbox=/inputbox=, promptin=, phone= and about=.

namespace kov {

class Dispatcher;

void RegisterMessageCommands(Dispatcher& dispatcher);

}  // namespace kov
