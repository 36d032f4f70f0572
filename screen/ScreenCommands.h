#pragma once
// The screen's commands in the dispatcher: object creation from spec lines, getspec= and morph=.

namespace kov {

class Dispatcher;
class ScreenGen;

// Everything below, from one place.
void RegisterScreenCommands(Dispatcher& dispatcher, ScreenGen& screen);
// caption=, cpyrit=, wintrans=, stayontop=, tips=, tray=, ctrlbox=, savescreen=, saveprocess=,
// funckey=, moveit=, scrollon=, scrolloff=.
void RegisterWindowCommands(Dispatcher& dispatcher, ScreenGen& screen);

}  // namespace kov
