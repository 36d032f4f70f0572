#pragma once
// zkovPopMenu: the screen's pop-up menus (numbered blocks of menuspec=/itemspec= lines, from the
// process file or a ".pop" file), its menu bar (smenuspec=/sitemspec=), the window-border commands
// and the hand-over of zmsgbox= to the timed message box.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "screen/ScreenCommands.h"

class QMenu;
class QMenuBar;

namespace kov {

class Runtime;

namespace screen {

// The step that lets the user choose from a built menu shown at a desktop point: the chosen item's
// identifier, or 0 for none. QMenu::exec by default (batch mode: a report line and the next answer);
// tests put a scripted choice in its place.
using MenuChoice = std::function<int(QMenu& menu, QPoint globalPos)>;
// Replaces the choice step; an empty function restores the default. Returns the one it replaced.
MenuChoice SetMenuChoice(MenuChoice choice);

// The identifier of the item reached by following captions from the shown panel through its
// sub-menus ("Selected Apps", "Notepad"); 0 when a caption is missing, greyed or a separator.
int ChooseByCaptions(QMenu& menu, const QStringList& captions);

// Appends the blocks of a menu file to the screen's pop-up menus, up to 399 in all; false when the
// file cannot be read.
bool LoadMenuFile(ScreenGen& screen, const QString& path);
// Builds pop-up menu m, lets the user choose at x, y (the window's client pixels) and runs the
// chosen item's command string. Menus outside 1 to the count, or with fewer than 2 panels, do nothing.
void ShowPopupMenu(ScreenGen& screen, int menu, int x, int y);
// The screen's menu bar from its smenuspec= records (at most ten menus), or its removal.
void ShowMenuBar(ScreenGen& screen);
void HideMenuBar(ScreenGen& screen);
// The menu bar on the screen window, or null while none is shown.
QMenuBar* MenuBar(ScreenGen& screen);
// What choosing a menu-bar entry runs: each non-empty line as a command string, provided the first
// line has at least two characters.
void RunMenuBarEntry(Runtime& runtime, const QString& commands);

// popupmenu=, popscreen=, popget=, smenu=, borderfix=, borderset=, zmsgbox=.
std::span<const ScreenCommandEntry> MenuCommands();
// Runs a command of the menu table; a word not there does nothing.
void RunMenuCommand(ScreenGen& screen, const Command& command);

}  // namespace screen
}  // namespace kov
