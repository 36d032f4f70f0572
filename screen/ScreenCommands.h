#pragma once
// The screen's commands in the dispatcher: object creation from spec lines, getspec= and morph=.

namespace kov {

class Dispatcher;
class ScreenGen;

void RegisterScreenCommands(Dispatcher& dispatcher, ScreenGen& screen);

}  // namespace kov
