#pragma once
// Which event of which object runs which field of its spec record, and the switches that silence
// events. Object widgets only report their events here; the fields come from the kind table and the
// rest from the kind's module.

#include <QPoint>
#include <QString>
#include <functional>

#include "core/process/KindTable.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

// The designer's view of object events while design mode is on.
struct DesignerHooks {
    std::function<void(ObjectKind, int, QMouseEvent*)> press;
    std::function<void(ObjectKind, int, QMouseEvent*)> move;
    std::function<void(ObjectKind, int, QMouseEvent*)> release;
    // A mouse move over the screen's background.
    std::function<void(QMouseEvent*)> background;
};

class EventRouter {
public:
    explicit EventRouter(ScreenGen& screen) : screen_(screen) {}

    ScreenGen& screen() const { return screen_; }

    // No event runs a command string of an object while the lock is on.
    bool commandLock() const { return commandLock_; }
    void SetCommandLock(bool on) { commandLock_ = on; }
    bool designMode() const { return designMode_; }
    // Design mode on locks commands; off unlocks them.
    void SetDesignMode(bool on);
    bool tipCommands() const { return tipCommands_; }
    void SetTipCommands(bool on) { tipCommands_ = on; }
    bool stayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool on) { stayOnTop_ = on; }
    int lastButton() const { return lastButton_; }  // 1 left, 2 right
    bool mouseHeld() const { return mouseHeld_; }
    QPoint grabPoint() const { return grabPoint_; }
    bool skipImageRelease() const { return skipImageRelease_; }
    void SetSkipImageRelease(bool on) { skipImageRelease_ = on; }
    // The kind of the object last under the mouse.
    const QString& kindLabel() const { return kindLabel_; }
    void SetKindLabel(const QString& label) { kindLabel_ = label; }
    void SetDesignerHooks(DesignerHooks hooks) { designer_ = std::move(hooks); }
    // Where the last tree, check-box or option-button press was (window client pixels): popupmenu=
    // shows its menu there when it is given no point.
    QPoint lastMenuPoint;

    // Pressing on the screen's background and moving drags the window.
    bool windowDrag() const { return windowDrag_; }
    QPoint windowGrab() const { return windowGrab_; }
    void StartWindowDrag(QPoint grab);
    void EndWindowDrag() { windowDrag_ = false; }
    // A move over the background while design mode is on goes to the designer.
    void DesignBackgroundMove(QMouseEvent* event) {
        if (designer_.background) designer_.background(event);
    }

    // Object events. KeyPress returns true when the key is used up.
    void Press(ObjectKind kind, int n, QMouseEvent* event);
    void Release(ObjectKind kind, int n, QMouseEvent* event);
    void DoubleClick(ObjectKind kind, int n);
    void Move(ObjectKind kind, int n, QMouseEvent* event);
    bool KeyPress(ObjectKind kind, int n, QKeyEvent* event);
    void KeyRelease(ObjectKind kind, int n);
    // The object's text, value or choice changed.
    void Changed(ObjectKind kind, int n);

    // What the kind table's fields say for each event; the kind modules call these around their own
    // additions.
    void TableRelease(ObjectKind kind, int n, QMouseEvent* event);
    void TableDoubleClick(ObjectKind kind, int n);
    bool TableKeyPress(ObjectKind kind, int n, QKeyEvent* event);
    void TableChanged(ObjectKind kind, int n);

    // Function keys F1 to F12 run their FunctionKeyTable entry; any other key does nothing.
    bool RunFunctKey(int qtKey);
    // Tool-tip auxiliary commands: the part after "::" of the tool-tip field.
    void ToolTipRoutine(ObjectKind kind, int n);

    // Runs field n of the object's record with RunCommandList, unless locked or empty.
    void RunField(ObjectKind kind, int n, int field);
    // Gives every non-empty item of the field to RunItem.
    void RunItems(ObjectKind kind, int n, int field);
    // Runs a command string with the object disabled meanwhile.
    void RunDisabled(ObjectKind kind, int n, int field);
    // Runs the field the way the kind table says the kind's event fields run.
    void RunEventField(ObjectKind kind, int n, int field);

    // Helpers the kind modules share.
    QString ObjectText(ObjectKind kind, int n) const;
    void SetMem0(const QString& text);
    // mem0 and [password] take the password box's text.
    void SetPassword(int n);
    void FocusInner();

    // Field n of the object's record; empty when there is none.
    QString Field(ObjectKind kind, int n, int field);

private:
    ScreenGen& screen_;
    bool commandLock_ = true;
    bool designMode_ = false;
    bool tipCommands_ = false;
    bool stayOnTop_ = false;
    int lastButton_ = 0;
    bool mouseHeld_ = false;
    QPoint grabPoint_;
    bool windowDrag_ = false;
    QPoint windowGrab_;  // the press point, global, less the window's position at the press
    bool skipImageRelease_ = false;
    QString kindLabel_;
    DesignerHooks designer_;
};

// True for the Return and Enter keys.
bool IsEnterKey(const QKeyEvent* event);

}  // namespace kov::screen
