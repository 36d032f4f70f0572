#pragma once
// The screen's commands in the dispatcher. Every family of screen commands ends its file with one
// table of {word, handler} rows; RegisterScreenCommands registers them all from one list.

#include <span>

#include "core/runtime/Dispatcher.h"

namespace kov {

class ScreenGen;

using ScreenCommandFunction = void (*)(ScreenGen&, const Command&);

// One row of a screen command family: the word as the vocabulary spells it and its handler.
struct ScreenCommandEntry {
    const char* word;
    ScreenCommandFunction handler;
};

// Binds every row of the table to this screen.
void RegisterScreenTable(Dispatcher& dispatcher, ScreenGen& screen,
                         std::span<const ScreenCommandEntry> table);

// Every command of a prefix family ("pop", "diag") looked up in one table; a word not there does
// nothing.
void RegisterFamilyTable(Dispatcher& dispatcher, ScreenGen& screen, Family family,
                         std::span<const ScreenCommandEntry> table);

// A prefix family that belongs to no kind (menus, timed boxes, dialogs).
struct ScreenFamily {
    Family family;
    std::span<const ScreenCommandEntry> commands;
};
// The list of them (screen/ScreenFamilies.cpp).
std::span<const ScreenFamily> ScreenFamilies();

// The object creator, every screen family and every kind module's family, from one list.
void RegisterScreenCommands(Dispatcher& dispatcher, ScreenGen& screen);

// The families that are not one kind's (each defined in its own file).
// caption=, cpyrit=, winmin=, winmax=, winnorm=, winmove=, winsize=, winfresh=, winvis=, winimg=,
// wintrans=, stayontop=, tips=, tray=, ctrlbox=, savescreen=, saveprocess=, funckey=, moveit=, the
// scroll commands and protosend=.
std::span<const ScreenCommandEntry> WindowCommands();
// textattr=, reclist2=, combsave=, passmove=, passsize=, seltree=, selview=, selgrid=, imgin=.
std::span<const ScreenCommandEntry> ObjectCommands();
// banon=, banoff=.
std::span<const ScreenCommandEntry> BannerCommands();
// datetime= (screen/DatePickers.cpp).
std::span<const ScreenCommandEntry> DatePickerCommands();

}  // namespace kov
