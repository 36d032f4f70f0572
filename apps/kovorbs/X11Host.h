#pragma once
// Drawing inside a window another program owns (the preview, an X screen-saver daemon's window, the
// root window). Only the X11 window system lets a program do that.

#include <QSize>
#include <optional>

class QWidget;

namespace kov::orbs {

bool ForeignWindowsAllowed();
// The inner size of window id, nullopt when there is no such window.
std::optional<QSize> ForeignWindowSize(qulonglong id);
qulonglong RootWindowId();
// Makes cover a child of window id at (0, 0) with its inner size and shows it without the focus.
bool EmbedInto(QWidget& cover, qulonglong id);

}  // namespace kov::orbs
