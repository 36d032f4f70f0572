#include "ui/X11Names.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>

namespace kov::x11 {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// WM_NAME as Latin-1 text (STRING) where the name allows, else as UTF-8.
void SetWmName(xcb_connection_t* connection, xcb_window_t window, const QString& name) {
    const bool latin = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x100; });
    const QByteArray bytes = latin ? name.toLatin1() : name.toUtf8();
    const xcb_atom_t type = latin ? xcb_atom_t(XCB_ATOM_STRING) : Atom(connection, "UTF8_STRING");
    if (type == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, type, 8,
                        uint32_t(bytes.size()), bytes.constData());
    xcb_flush(connection);
}

class NameKeeper : public QObject {
public:
    NameKeeper(QObject* parent, xcb_connection_t* connection) : QObject(parent), connection_(connection) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::WinIdChange && type != QEvent::WindowTitleChange && type != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || !widget->internalWinId() || !widget->windowTitle().isEmpty())
            return false;
        // Qt names such a window after the program in _NET_WM_NAME; WM_NAME says the same.
        SetWmName(connection_, xcb_window_t(widget->internalWinId()),
                  QGuiApplication::applicationDisplayName());
        return false;
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace

void KeepWindowNames(QApplication& app) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    app.installEventFilter(new NameKeeper(&app, x11->connection()));
}

}  // namespace kov::x11
