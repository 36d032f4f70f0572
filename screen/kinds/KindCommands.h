#pragma once
// Helpers for the command families of the object kinds.

#include <QString>

#include "core/runtime/Dispatcher.h"
#include "screen/ObjectKinds.h"

namespace kov {
class ScreenGen;
}

namespace kov::screen {

using ScreenHandler = void (*)(ScreenGen&, const Command&);

// Binds an exact command word to a handler that works on this screen.
void RegisterOn(Dispatcher& dispatcher, ScreenGen& screen, const char* word, ScreenHandler handler);
// The number a text reads as when it names an existing object of the kind; 0 otherwise.
int ExistingNumber(ScreenGen& screen, Kind kind, const QString& text);
// prefix + "on=", "off=", "pop=": show, hide, toggle object n (the password box takes no number).
void RegisterVisibility(Dispatcher& dispatcher, ScreenGen& screen, Kind kind, const char* prefix);

void RegisterButtonCommands(Dispatcher& dispatcher, ScreenGen& screen);
void RegisterLabelCommands(Dispatcher& dispatcher, ScreenGen& screen);
void RegisterTextCommands(Dispatcher& dispatcher, ScreenGen& screen);
void RegisterImageCommands(Dispatcher& dispatcher, ScreenGen& screen);
void RegisterComboCommands(Dispatcher& dispatcher, ScreenGen& screen);
void RegisterPasswordCommands(Dispatcher& dispatcher, ScreenGen& screen);

}  // namespace kov::screen
