#pragma once
// Which event of which object runs which field of its spec record, and the switches that silence
// events. The object widgets only report their events here.

#include <QPoint>
#include <QString>
#include <functional>

#include "screen/ObjectKinds.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

// The designer's view of object events while design mode is on.
struct DesignerHooks {
    std::function<void(Kind, int, QMouseEvent*)> press;
    std::function<void(Kind, int, QMouseEvent*)> move;
    std::function<void(Kind, int, QMouseEvent*)> release;
};

class EventRouter {
public:
    explicit EventRouter(ScreenGen& screen) : screen_(screen) {}

    // No event runs a command string of an object while this is on.
    bool commandLock = true;
    bool designMode = false;
    bool tipCommands = false;
    bool stayOnTop = false;
    int lastButton = 0;  // 1 left, 2 right
    bool mouseHeld = false;
    QPoint grabPoint;
    bool windowDrag = false;
    QPoint windowGrab;  // the press point, global, less the window's position at the press
    bool skipImageRelease = false;
    QString kindLabel;  // the kind of the object last under the mouse
    DesignerHooks designer;

    void SetDesignMode(bool on);

    // Object events. Key handlers return true when the key is used up.
    void Press(Kind kind, int n, QMouseEvent* event);
    void Release(Kind kind, int n, QMouseEvent* event);
    void DoubleClick(Kind kind, int n);
    void Move(Kind kind, int n, QMouseEvent* event);
    bool KeyPress(Kind kind, int n, QKeyEvent* event);
    void KeyRelease(Kind kind, int n);
    void TextChanged(Kind kind, int n);
    void ComboChosen(int n);

    // Function keys F1 to F12 run their FunctionKeyTable entry; any other key does nothing.
    bool RunFunctKey(int qtKey);
    // Tool-tip auxiliary commands: the part after "::" of the tool-tip field.
    void ToolTipRoutine(Kind kind, int n);

    // Runs field n of the object's record with RunCommandList, unless locked or empty.
    void RunField(Kind kind, int n, int field);
    // Gives every non-empty item of the field to RunItem.
    void RunItems(Kind kind, int n, int field);
    // Runs a command string with the object disabled meanwhile.
    void RunDisabled(Kind kind, int n, int field);

private:
    QString Field(Kind kind, int n, int field);
    QString ObjectText(Kind kind, int n) const;
    void SetMem0(const QString& text);
    void SetPassword(int n);
    void FocusInner();

    ScreenGen& screen_;
};

}  // namespace kov::screen
