#pragma once
// One widget template for every kind: the control of Base that reports its mouse and key events to the
// screen's event router with its kind and number.

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/process/KindTable.h"
#include "screen/EventRouter.h"
#include "screen/ScreenGen.h"

namespace kov::screen {

// What a control reports: mouse events after its own handling (Controls), mouse events instead of its
// own handling (the windowless kinds drawn as labels), keys.
enum RouteFlags : unsigned {
    kRouteMouse = 1,
    kRouteMouseOnly = 2,  // with kRouteMouse: the control itself never sees the mouse
    kRouteKeys = 4,
};

template <class Base, unsigned Flags>
class RoutedWidget : public Base {
public:
    RoutedWidget(ScreenGen& screen, ObjectKind kind, int n, QWidget* parent)
        : Base(parent), screen_(screen), kind_(kind), n_(n) {}

    int number() const { return n_; }

protected:
    EventRouter& router() const { return screen_.router(); }
    ScreenGen& screen() const { return screen_; }

    void mousePressEvent(QMouseEvent* event) override {
        if (Designing(event)) return router().Press(kind_, n_, event);
        if constexpr (!(Flags & kRouteMouse)) return Base::mousePressEvent(event);
        if constexpr (!(Flags & kRouteMouseOnly)) Base::mousePressEvent(event);
        event->accept();  // the right button too, so that its release comes back here
        router().Press(kind_, n_, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (Designing(event)) return router().Release(kind_, n_, event);
        if constexpr (!(Flags & kRouteMouse)) return Base::mouseReleaseEvent(event);
        if constexpr (!(Flags & kRouteMouseOnly)) Base::mouseReleaseEvent(event);
        event->accept();
        router().Release(kind_, n_, event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (Designing(event)) return;
        if constexpr (!(Flags & kRouteMouse)) return Base::mouseDoubleClickEvent(event);
        if constexpr (!(Flags & kRouteMouseOnly))
            Base::mouseDoubleClickEvent(event);
        else
            event->accept();
        router().DoubleClick(kind_, n_);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (Designing(event)) return router().Move(kind_, n_, event);
        if constexpr (!(Flags & kRouteMouse)) return Base::mouseMoveEvent(event);
        if constexpr (!(Flags & kRouteMouseOnly)) Base::mouseMoveEvent(event);
        router().Move(kind_, n_, event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if constexpr (Flags & kRouteKeys) {
            if (router().KeyPress(kind_, n_, event)) return;
        }
        Base::keyPressEvent(event);
        // Function keys a control does not use run nothing, not even on the picture beneath.
        if constexpr (Flags & kRouteKeys) {
            if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) event->accept();
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        Base::keyReleaseEvent(event);
        if constexpr (Flags & kRouteKeys) router().KeyRelease(kind_, n_);
    }

    // In design mode the mouse drags the object: the control itself never sees it.
    bool Designing(QMouseEvent* event) const {
        if (!router().designMode()) return false;
        event->accept();
        return true;
    }

    ScreenGen& screen_;
    const ObjectKind kind_;
    const int n_;
};

}  // namespace kov::screen
