#pragma once
// Driving another program's window on X11: find a top window by title, activate it and type keys
// through XTest, or end its program. libX11 and libXtst are opened at run time, so a desktop
// without them (or without X11) only loses these commands.

#include <QString>
#include <optional>

namespace kov::x11 {

// nullopt when X11 or XTest cannot be used here; else whether a window had the title.
std::optional<bool> ActivateAndType(const QString& title, const QString& keys);
// The process id the window with the title names (_NET_WM_PID); 0 when none.
qint64 WindowProcess(const QString& title);

}  // namespace kov::x11
