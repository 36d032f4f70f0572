#pragma once
// Helpers for the command families of the object kinds.

#include <QString>

#include "core/process/KindTable.h"
#include "screen/ScreenCommands.h"

namespace kov::screen {

// The number a text reads as when it names an existing object of the kind; 0 otherwise.
int ExistingNumber(ScreenGen& screen, ObjectKind kind, const QString& text);
// Shows (1), hides (0) or toggles (-1) the object the argument names; the password box takes no number.
void ChangeVisibility(ScreenGen& screen, ObjectKind kind, const QString& argument, int change);

// The "on=", "off=" and "pop=" commands of a kind ("butnon=", "butnoff=", "butnpop=").
template <ObjectKind K>
void ShowObject(ScreenGen& screen, const Command& command) {
    ChangeVisibility(screen, K, command.argument, 1);
}
template <ObjectKind K>
void HideObject(ScreenGen& screen, const Command& command) {
    ChangeVisibility(screen, K, command.argument, 0);
}
template <ObjectKind K>
void ToggleObject(ScreenGen& screen, const Command& command) {
    ChangeVisibility(screen, K, command.argument, -1);
}

}  // namespace kov::screen
