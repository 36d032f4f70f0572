// The prefix families of the screen that belong to no kind: one row each.
#include "screen/ScreenCommands.h"

namespace kov {

std::span<const ScreenFamily> ScreenFamilies() {
    static const ScreenFamily families[] = {
        {Family::Count_, {}},  // placeholder until the first family lands
    };
    return std::span<const ScreenFamily>(families).first(0);
}

}  // namespace kov
