#include "apps/kovorbs/X11Host.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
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
    if (!size) return false;
    QWindow* host = QWindow::fromWinId(WId(id));
    if (!host) return false;
    host->setParent(nullptr);
    cover.setAttribute(Qt::WA_NativeWindow);
    cover.setAttribute(Qt::WA_ShowWithoutActivating);
    cover.winId();
    cover.windowHandle()->setParent(host);
    cover.setGeometry(0, 0, size->width(), size->height());
    cover.show();
    return true;
}

}  // namespace kov::orbs
