/*
 * Routes mouse, key and change events from screen objects. In design mode, press, move and release
 * go only to the designer hooks. Otherwise a kind module's own handler runs if it has one; if not,
 * the kind's event table names a spec field whose command list runs. commandLock_ stops every
 * command from running. SetDesignMode sets the lock together with the mode, so design work never
 * fires object commands. Press and release keep the mouse state that the designer reads: held,
 * grab point and the last button.
 */
#include "screen/EventRouter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindModule.h"

namespace kov::screen {

namespace {

// Numbers the buttons left 1, right 2 and middle 4; any other button gives 0.
int ButtonNumber(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return 1;
    if (button == Qt::RightButton) return 2;
    return button == Qt::MiddleButton ? 4 : 0;
}

const KindEvents& EventsOf(ObjectKind kind) {
    return KindOf(kind).events;
}

}  // namespace

bool IsEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void EventRouter::SetDesignMode(bool on) {
    designMode_ = on;
    commandLock_ = on;
}

void EventRouter::StartWindowDrag(QPoint grab) {
    windowDrag_ = true;
    windowGrab_ = grab;
}

// field is 1-based. Field 3 reads record->at(2). A field below 1 or past the record's end gives an
// empty string, so nothing runs.
QString EventRouter::Field(ObjectKind kind, int n, int field) {
    const SpecRecord* record = screen_.Record(kind, n);
    if (!record || field < 1 || field > record->size()) return {};
    return record->at(field - 1);
}

QString EventRouter::ObjectText(ObjectKind kind, int n) const {
    return ObjectTextOf(screen_.Object(kind, n));
}

void EventRouter::SetMem0(const QString& text) {
    screen_.runtime().state().Mem(0) = text;
}

void EventRouter::SetPassword(int n) {
    const QString text = ObjectText(ObjectKind::Password, n);
    SetMem0(text);
    screen_.runtime().state().Var(Variable::Password) = text;
}

void EventRouter::FocusInner() {
    if (QWidget* inner = screen_.InnerPicture()) inner->setFocus(Qt::OtherFocusReason);
}

void EventRouter::RunField(ObjectKind kind, int n, int field) {
    if (commandLock_) return;
    const QString commands = Field(kind, n, field);
    if (commands.isEmpty()) return;
    screen_.runtime().RunCommandList(commands);
}

void EventRouter::RunItems(ObjectKind kind, int n, int field) {
    if (commandLock_) return;
    const QString commands = Field(kind, n, field);
    if (commands.isEmpty()) return;
    QStringList items;
    // Items run from position 1 up; position 0 is never run. The count is capped at kListCapacity
    // and at the number of items split, and empty items are skipped.
    const int count = std::min(SplitList(commands, items, QStringLiteral("|")), int(kListCapacity));
    for (int i = 1; i <= count && i < items.size(); ++i) {
        if (!items.at(i).isEmpty()) screen_.runtime().RunItem(items.at(i));
    }
}

void EventRouter::RunDisabled(ObjectKind kind, int n, int field) {
    // A second click cannot start the same command while it runs.
    QPointer<QWidget> object = screen_.Object(kind, n);
    if (object) object->setEnabled(false);
    RunField(kind, n, field);
    if (object) object->setEnabled(true);
}

void EventRouter::RunEventField(ObjectKind kind, int n, int field) {
    // A field number below 1 means the kind has no such event.
    if (field < 1) return;
    switch (EventsOf(kind).run) {
        case EventRun::Plain:
            return RunField(kind, n, field);
        case EventRun::Disabled:
            return RunDisabled(kind, n, field);
        case EventRun::Items:
            return RunItems(kind, n, field);
    }
}

void EventRouter::Press(ObjectKind kind, int n, QMouseEvent* event) {
    // Button, held flag and grab point are recorded before the mode and lock checks, so the
    // designer and ObjectMove see this press.
    lastButton_ = ButtonNumber(event->button());
    mouseHeld_ = true;
    grabPoint_ = event->position().toPoint();
    if (designMode_) {
        if (designer_.press) designer_.press(kind, n, event);
        return;
    }
    if (commandLock_) return;
    const KindModule* module = ModuleOf(kind);
    if (module && module->press) module->press(*this, n, event);
}

void EventRouter::Release(ObjectKind kind, int n, QMouseEvent* event) {
    // Held is cleared on every release, even under the lock, so dragging stops.
    mouseHeld_ = false;
    if (designMode_) {
        if (designer_.release) designer_.release(kind, n, event);
        return;
    }
    if (commandLock_) return;
    const KindModule* module = ModuleOf(kind);
    if (module && module->release)
        module->release(*this, n, event);
    else
        TableRelease(kind, n, event);
}

void EventRouter::TableRelease(ObjectKind kind, int n, QMouseEvent* event) {
    const KindEvents& events = EventsOf(kind);
    if (event->button() == Qt::LeftButton) RunEventField(kind, n, events.leftRelease);
    if (event->button() == Qt::RightButton) RunEventField(kind, n, events.rightRelease);
}

void EventRouter::DoubleClick(ObjectKind kind, int n) {
    if (commandLock_) return;
    const KindModule* module = ModuleOf(kind);
    if (module && module->doubleClick)
        module->doubleClick(*this, n);
    else
        TableDoubleClick(kind, n);
}

void EventRouter::TableDoubleClick(ObjectKind kind, int n) {
    RunEventField(kind, n, EventsOf(kind).doubleClick);
}

void EventRouter::Move(ObjectKind kind, int n, QMouseEvent* event) {
    if (designMode_) {
        if (designer_.move) designer_.move(kind, n, event);
        return;
    }
    if (commandLock_) return;
    // Only kinds with a label run tooltip commands. The label is kept for objects numbered 200 and
    // up.
    if (const char* label = KindOf(kind).label) {
        kindLabel_ = QLatin1String(label);
        ToolTipRoutine(kind, n);
    }
}

void EventRouter::ToolTipRoutine(ObjectKind kind, int n) {
    const int field = EventsOf(kind).tip;
    if (!tipCommands_ || field < 1) return;
    // Objects from 200 up give their kind label instead, which never holds a command.
    const QString tip = n >= 200 ? kindLabel_ : Field(kind, n, field);
    // Only text after the first "::" runs. A tip of "Save::save=1" runs "save=1"; a tip without
    // "::" runs nothing.
    const qsizetype at = tip.indexOf(QLatin1String("::"));
    if (at < 0) return;
    const QString commands = tip.mid(at + 2);
    if (!commands.isEmpty() && !commandLock_) screen_.runtime().RunCommandList(commands);
}

bool EventRouter::KeyPress(ObjectKind kind, int n, QKeyEvent* event) {
    if (commandLock_) return false;
    const KindModule* module = ModuleOf(kind);
    // The bool reports whether the key was consumed.
    if (module && module->keyPress) return module->keyPress(*this, n, event);
    return TableKeyPress(kind, n, event);
}

bool EventRouter::TableKeyPress(ObjectKind kind, int n, QKeyEvent* event) {
    const KindEvents& events = EventsOf(kind);
    // Enter is consumed only when the kind names an enter field. Other keys fall through to the
    // function keys only if the kind allows them.
    if (events.enter > 0 && IsEnterKey(event)) {
        RunEventField(kind, n, events.enter);
        return true;
    }
    return events.functionKeys && RunFunctKey(event->key());
}

void EventRouter::KeyRelease(ObjectKind kind, int n) {
    if (commandLock_) return;
    const KindModule* module = ModuleOf(kind);
    if (module && module->keyRelease) module->keyRelease(*this, n);
}

void EventRouter::Changed(ObjectKind kind, int n) {
    if (commandLock_) return;
    const KindModule* module = ModuleOf(kind);
    if (module && module->changed)
        module->changed(*this, n);
    else
        TableChanged(kind, n);
}

void EventRouter::TableChanged(ObjectKind kind, int n) {
    RunEventField(kind, n, EventsOf(kind).change);
}

bool EventRouter::RunFunctKey(int qtKey) {
    // F1 to F12 are consumed even under the lock or with an empty entry. Example: F5 gives n 5 and
    // runs functionKeyTable[5].
    if (qtKey < Qt::Key_F1 || qtKey > Qt::Key_F12) return false;
    if (commandLock_) return true;
    const int n = qtKey - Qt::Key_F1 + 1;
    const QString commands = screen_.runtime().state().functionKeyTable[size_t(n)];
    if (!commands.isEmpty()) screen_.runtime().RunCommandList(commands);
    return true;
}

}  // namespace kov::screen
