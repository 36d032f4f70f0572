// The prefix families of the screen that belong to no kind: one row each.
#include "screen/Dialogs.h"
#include "screen/Links.h"
#include "screen/PopupMenus.h"
#include "screen/ScreenCommands.h"

namespace kov {

std::span<const ScreenFamily> ScreenFamilies() {
    static const ScreenFamily families[] = {
        {Family::MessageMenu, screen::MenuCommands()},
        {Family::PopupMenu, screen::MenuCommands()},
        {Family::Dialog, DialogCommands()},
        {Family::Link, LinkCommands()},
    };
    return families;
}

}  // namespace kov
