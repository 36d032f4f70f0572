#pragma once
// The dialog family: every command beginning "diag" (the argument is ignored) shows one mode of the
// common dialogs (core/commands/DialogCommands.h); diagpic= and diagimg= then load the chosen
// picture into picture 1 or the current image button. Other "diag" words do nothing.

#include <span>

#include "screen/ScreenCommands.h"

namespace kov {

std::span<const ScreenCommandEntry> DialogCommands();

namespace screen {

// Picture object n shows the file (an empty name clears it) and keeps it in its record. Nothing
// happens while this screen builds no picture objects.
void SetPictureObjectFile(ScreenGen& screen, int n, const QString& path);

}  // namespace screen
}  // namespace kov
