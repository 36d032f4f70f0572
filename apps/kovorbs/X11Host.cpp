#include "apps/kovorbs/X11Host.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace kov::orbs {

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool ForeignWindowsAllowed() { return Connection() != nullptr; }

std::optional<QSize> ForeignWindowSize(qulonglong id) {
    xcb_connection_t* connection = Connection();
    if (!connection || id == 0 || id > 0xffffffffULL) return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_drawable_t(id)), &error);
    free(error);
    if (!reply) return std::nullopt;
    const QSize size(reply->width, reply->height);
    free(reply);
    return size;
}

qulonglong RootWindowId() {
    xcb_connection_t* connection = Connection();
    if (!connection) return 0;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

bool EmbedInto(QWidget& cover, qulonglong id) {
    const std::optional<QSize> size = ForeignWindowSize(id);
    xcb_connection_t* connection = Connection();
    if (!size || !connection) return false;
    // The cover is made as an unmanaged window of the host's size, then handed to the host window
    // by the X server itself, which Qt's own reparenting does not do for a foreign parent.
    cover.setWindowFlag(Qt::X11BypassWindowManagerHint);
    cover.setAttribute(Qt::WA_ShowWithoutActivating);
    cover.setGeometry(0, 0, std::max(size->width(), 1), std::max(size->height(), 1));
    cover.show();
    xcb_reparent_window(connection, xcb_window_t(cover.winId()), xcb_window_t(id), 0, 0);
    xcb_flush(connection);
    return true;
}

}  // namespace kov::orbs
