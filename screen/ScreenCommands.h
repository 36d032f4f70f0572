#pragma once
// The screen's commands in the dispatcher: object creation from spec lines, getspec=, morph= and
// delobj=, the window commands and the object commands.

namespace kov {

class Dispatcher;
class ScreenGen;

// Everything below, from one place.
void RegisterScreenCommands(Dispatcher& dispatcher, ScreenGen& screen);
// caption=, cpyrit=, winmin=, winmax=, winnorm=, winmove=, winsize=, winfresh=, winvis=, winimg=,
// wintrans=, stayontop=, tips=, tray=, ctrlbox=, savescreen=, saveprocess=, funckey=, moveit=, the
// scroll commands and protosend=.
void RegisterWindowCommands(Dispatcher& dispatcher, ScreenGen& screen);
// textattr=, reclist2=, combsave=, passmove=, passsize=, selpic=, seltree=, selview=, selgrid=, imgin=.
void RegisterObjectCommands(Dispatcher& dispatcher, ScreenGen& screen);

}  // namespace kov
