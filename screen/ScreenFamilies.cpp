// The prefix families of the screen that belong to no kind: one row each.
#include "screen/PopupMenus.h"
#include "screen/ScreenCommands.h"

namespace kov {

std::span<const ScreenFamily> ScreenFamilies() {
    static const ScreenFamily families[] = {
        {Family::MessageMenu, screen::MenuCommands()},
        {Family::PopupMenu, screen::MenuCommands()},
    };
    return families;
}

}  // namespace kov
