#include "ui/X11Remote.h"

#include <QHash>
#include <QThread>
#include <dlfcn.h>

#include "core/platform/KeyStrokes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kov::x11 {

namespace {

struct Api {
    Display* (*openDisplay)(const char*);
    int (*closeDisplay)(Display*);
    Atom (*internAtom)(Display*, const char*, Bool);
    int (*getProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                       unsigned long*, unsigned char**);
    int (*free)(void*);
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*);
    KeyCode (*keysymToKeycode)(Display*, KeySym);
    KeySym (*keycodeToKeysym)(Display*, KeyCode, int);
    KeySym (*stringToKeysym)(const char*);
    int (*sync)(Display*, Bool);
    int (*fakeKey)(Display*, unsigned int, Bool, unsigned long);
};

// Opened once; nullptr when the libraries are missing.
const Api* Load() {
    static const Api* api = []() -> const Api* {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xtst) return nullptr;
        static Api a;
        a.openDisplay = reinterpret_cast<decltype(a.openDisplay)>(dlsym(x11, "XOpenDisplay"));
        a.closeDisplay = reinterpret_cast<decltype(a.closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        a.internAtom = reinterpret_cast<decltype(a.internAtom)>(dlsym(x11, "XInternAtom"));
        a.getProperty = reinterpret_cast<decltype(a.getProperty)>(dlsym(x11, "XGetWindowProperty"));
        a.free = reinterpret_cast<decltype(a.free)>(dlsym(x11, "XFree"));
        a.sendEvent = reinterpret_cast<decltype(a.sendEvent)>(dlsym(x11, "XSendEvent"));
        a.keysymToKeycode = reinterpret_cast<decltype(a.keysymToKeycode)>(dlsym(x11, "XKeysymToKeycode"));
        a.keycodeToKeysym = reinterpret_cast<decltype(a.keycodeToKeysym)>(dlsym(x11, "XKeycodeToKeysym"));
        a.stringToKeysym = reinterpret_cast<decltype(a.stringToKeysym)>(dlsym(x11, "XStringToKeysym"));
        a.sync = reinterpret_cast<decltype(a.sync)>(dlsym(x11, "XSync"));
        a.fakeKey = reinterpret_cast<decltype(a.fakeKey)>(dlsym(xtst, "XTestFakeKeyEvent"));
        const bool all = a.openDisplay && a.closeDisplay && a.internAtom && a.getProperty && a.free &&
                         a.sendEvent && a.keysymToKeycode && a.keycodeToKeysym && a.stringToKeysym && a.sync &&
                         a.fakeKey;
        return all ? &a : nullptr;
    }();
    return api;
}

// A property of a window as bytes (items of format/8 bytes each).
QByteArray Property(const Api& x, Display* display, Window window, Atom name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.getProperty(display, window, name, 0, 1 << 16, False, type, &actual, &format, &count, &after, &data) !=
            Success ||
        !data)
        return {};
    const int itemSize = format == 32 ? int(sizeof(long)) : format / 8;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(count) * itemSize);
    x.free(data);
    return bytes;
}

Window FindWindow(const Api& x, Display* display, const QString& title) {
    const Window root = DefaultRootWindow(display);
    const QByteArray list = Property(x, display, root, x.internAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW);
    const Atom netName = x.internAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = x.internAtom(display, "UTF8_STRING", False);
    for (qsizetype i = 0; i + qsizetype(sizeof(long)) <= list.size(); i += sizeof(long)) {
        const Window window = Window(*reinterpret_cast<const unsigned long*>(list.constData() + i));
        QByteArray name = Property(x, display, window, netName, utf8);
        if (name.isEmpty()) name = Property(x, display, window, XA_WM_NAME, XA_STRING);
        if (QString::fromUtf8(name) == title) return window;
    }
    return 0;
}

KeySym KeysymOf(const Api& x, const QString& key) {
    static const QHash<QString, const char*> names{
        {QStringLiteral("ENTER"), "Return"}, {QStringLiteral("TAB"), "Tab"},      {QStringLiteral("ESC"), "Escape"},
        {QStringLiteral("BACKSPACE"), "BackSpace"}, {QStringLiteral("DELETE"), "Delete"},
        {QStringLiteral("INSERT"), "Insert"}, {QStringLiteral("HOME"), "Home"}, {QStringLiteral("END"), "End"},
        {QStringLiteral("PGUP"), "Prior"},  {QStringLiteral("PGDN"), "Next"},     {QStringLiteral("UP"), "Up"},
        {QStringLiteral("DOWN"), "Down"},   {QStringLiteral("LEFT"), "Left"},     {QStringLiteral("RIGHT"), "Right"},
        {QStringLiteral("SPACE"), "space"},
    };
    if (key.size() > 1) {
        const char* name = names.value(key);
        return name ? x.stringToKeysym(name) : x.stringToKeysym(key.toLatin1().constData());
    }
    const uint code = key.at(0).unicode();
    return code < 0x100 ? KeySym(code) : KeySym(0x01000000 | code);
}

void Type(const Api& x, Display* display, const KeyStroke& stroke) {
    const KeySym sym = KeysymOf(x, stroke.key);
    const KeyCode code = sym ? x.keysymToKeycode(display, sym) : 0;
    if (!code) return;
    // A character on the shifted level of its key needs Shift as well.
    const bool shifted = stroke.shift || (x.keycodeToKeysym(display, code, 0) != sym &&
                                          x.keycodeToKeysym(display, code, 1) == sym);
    QList<KeyCode> held;
    if (shifted) held << x.keysymToKeycode(display, x.stringToKeysym("Shift_L"));
    if (stroke.ctrl) held << x.keysymToKeycode(display, x.stringToKeysym("Control_L"));
    if (stroke.alt) held << x.keysymToKeycode(display, x.stringToKeysym("Alt_L"));
    for (KeyCode modifier : held) x.fakeKey(display, modifier, True, 0);
    x.fakeKey(display, code, True, 0);
    x.fakeKey(display, code, False, 0);
    for (KeyCode modifier : held) x.fakeKey(display, modifier, False, 0);
}

}  // namespace

std::optional<bool> ActivateAndType(const QString& title, const QString& keys) {
    const Api* x = Load();
    Display* display = x ? x->openDisplay(nullptr) : nullptr;
    if (!display) return std::nullopt;
    const Window window = FindWindow(*x, display, title);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = x->internAtom(display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // asked for by a pager-like tool, which window managers honour
        x->sendEvent(display, DefaultRootWindow(display), False,
                     SubstructureRedirectMask | SubstructureNotifyMask, &event);
        x->sync(display, False);
        QThread::msleep(200);
        for (const KeyStroke& stroke : ParseKeyStrokes(keys)) Type(*x, display, stroke);
        x->sync(display, False);
        QThread::msleep(200);
    }
    x->closeDisplay(display);
    return window != 0;
}

qint64 WindowProcess(const QString& title) {
    const Api* x = Load();
    Display* display = x ? x->openDisplay(nullptr) : nullptr;
    if (!display) return 0;
    qint64 id = 0;
    if (const Window window = FindWindow(*x, display, title)) {
        const QByteArray pid =
            Property(*x, display, window, x->internAtom(display, "_NET_WM_PID", False), XA_CARDINAL);
        if (pid.size() >= qsizetype(sizeof(long))) id = *reinterpret_cast<const long*>(pid.constData());
    }
    x->closeDisplay(display);
    return id;
}

}  // namespace kov::x11
