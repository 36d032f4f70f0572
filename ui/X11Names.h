#pragma once
// On X11 a window with an empty title gets the program's name in _NET_WM_NAME from Qt but an empty
// WM_NAME, so tools that read WM_NAME (xwininfo, xprop, lookups by title) find no name. Watching
// the application's top windows, this gives WM_NAME the same name whenever the title is empty.
// Elsewhere than on X11 it does nothing.

class QApplication;

namespace kov::x11 {

void KeepWindowNames(QApplication& app);

}  // namespace kov::x11
