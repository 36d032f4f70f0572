#include "screen/EventRouter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

int ButtonNumber(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return 1;
    if (button == Qt::RightButton) return 2;
    return button == Qt::MiddleButton ? 4 : 0;
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

void EventRouter::SetDesignMode(bool on) {
    designMode = on;
    commandLock = on;
}

QString EventRouter::Field(Kind kind, int n, int field) {
    const SpecRecord* record = screen_.Record(kind, n);
    if (!record || field < 1 || field > record->size()) return {};
    return record->at(field - 1);
}

QString EventRouter::ObjectText(Kind kind, int n) const {
    return ObjectTextOf(screen_.Object(kind, n));
}

void EventRouter::SetMem0(const QString& text) {
    screen_.runtime().state().Mem(0) = text;
}

void EventRouter::SetPassword(int n) {
    const QString text = ObjectText(Kind::Password, n);
    SetMem0(text);
    screen_.runtime().state().Var(Variable::Password) = text;
}

void EventRouter::FocusInner() {
    if (QWidget* inner = screen_.InnerPicture()) inner->setFocus(Qt::OtherFocusReason);
}

void EventRouter::RunField(Kind kind, int n, int field) {
    if (commandLock) return;
    const QString commands = Field(kind, n, field);
    if (commands.isEmpty()) return;
    screen_.runtime().RunCommandList(commands);
}

void EventRouter::RunItems(Kind kind, int n, int field) {
    if (commandLock) return;
    const QString commands = Field(kind, n, field);
    if (commands.isEmpty()) return;
    QStringList items;
    const int count = std::min(SplitList(commands, items, QStringLiteral("|")), int(kListCapacity));
    for (int i = 1; i <= count && i < items.size(); ++i) {
        if (!items.at(i).isEmpty()) screen_.runtime().RunItem(items.at(i));
    }
}

void EventRouter::RunDisabled(Kind kind, int n, int field) {
    // A second click cannot start the same command while it runs.
    QPointer<QWidget> object = screen_.Object(kind, n);
    if (object) object->setEnabled(false);
    RunField(kind, n, field);
    if (object) object->setEnabled(true);
}

void EventRouter::Press(Kind kind, int n, QMouseEvent* event) {
    lastButton = ButtonNumber(event->button());
    mouseHeld = true;
    grabPoint = event->position().toPoint();
    if (designMode) {
        if (designer.press) designer.press(kind, n, event);
        return;
    }
    if (commandLock) return;
    const bool right = event->button() == Qt::RightButton;
    switch (kind) {
        case Kind::Text:
            if (QWidget* box = screen_.Object(kind, n)) box->raise();
            if (right) {
                // The right press does the work of the release.
                const Qt::KeyboardModifiers modifiers = event->modifiers();
                if (modifiers & Qt::ShiftModifier)
                    screen_.runtime().RunCommand(QStringLiteral("clipfrtext=") + QString::number(n));
                else if (modifiers & Qt::ControlModifier)
                    screen_.runtime().RunCommand(QStringLiteral("clip2text=") + QString::number(n));
                else
                    RunField(kind, n, 1);
                SetMem0(ObjectText(kind, n));
                if (QWidget* box = screen_.Object(kind, n)) box->setEnabled(true);
            }
            break;
        case Kind::Password:
            SetPassword(n);
            if (right) {
                QPointer<QWidget> box = screen_.Object(kind, n);
                if (box) box->setEnabled(false);
                RunField(kind, n, 1);
                SetPassword(n);
                if (box) box->setEnabled(true);
            }
            break;
        default:
            break;
    }
}

void EventRouter::Release(Kind kind, int n, QMouseEvent* event) {
    mouseHeld = false;
    if (designMode) {
        if (designer.release) designer.release(kind, n, event);
        return;
    }
    if (commandLock) return;
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    switch (kind) {
        case Kind::Button:
            if (left) RunDisabled(kind, n, 12);
            if (right) RunDisabled(kind, n, 1);
            break;
        case Kind::Label:
            if (right) RunItems(kind, n, 1);
            break;
        case Kind::Text:
            if (!right) SetMem0(ObjectText(kind, n));
            break;
        case Kind::Image:
            if (!left && !right) break;
            if (skipImageRelease) {
                skipImageRelease = false;
                break;
            }
            if (left) {
                RunDisabled(kind, n, 7);
            } else {
                skipImageRelease = true;
                RunDisabled(kind, n, 1);
            }
            break;
        case Kind::Password:
            if (left && (event->modifiers() & Qt::ControlModifier)) {
                RunField(kind, n, 1);
                SetPassword(n);
            }
            break;
        default:
            break;
    }
}

void EventRouter::DoubleClick(Kind kind, int n) {
    if (commandLock) return;
    switch (kind) {
        case Kind::Label:
            RunItems(kind, n, 14);
            break;
        case Kind::Text:
            RunField(kind, n, 20);
            break;
        case Kind::Image:
            RunDisabled(kind, n, 8);
            break;
        case Kind::Password:
            SetPassword(n);
            RunField(kind, n, 13);
            break;
        default:
            break;
    }
}

void EventRouter::Move(Kind kind, int n, QMouseEvent* event) {
    if (designMode) {
        if (designer.move) designer.move(kind, n, event);
        return;
    }
    if (commandLock) return;
    if (kind == Kind::Button || kind == Kind::Image || kind == Kind::Text || kind == Kind::Password) {
        kindLabel = QLatin1String(Traits(kind).name);
        ToolTipRoutine(kind, n);
    }
}

void EventRouter::ToolTipRoutine(Kind kind, int n) {
    if (!tipCommands || kind == Kind::Password) return;
    // Objects from 200 up give their kind label instead, which never holds a command.
    const QString tip = n >= 200 ? kindLabel : Field(kind, n, 2);
    const qsizetype at = tip.indexOf(QLatin1String("::"));
    if (at < 0) return;
    const QString commands = tip.mid(at + 2);
    if (!commands.isEmpty() && !commandLock) screen_.runtime().RunCommandList(commands);
}

bool EventRouter::KeyPress(Kind kind, int n, QKeyEvent* event) {
    if (commandLock) return false;
    switch (kind) {
        case Kind::Text:
            if (IsEnter(event) && !(event->modifiers() & Qt::ShiftModifier)) {
                SetMem0(ObjectText(kind, n));
                RunField(kind, n, 20);
                return true;
            }
            if (event->key() == Qt::Key_Tab) {
                SetMem0(ObjectText(kind, n));
                RunField(kind, n, 20);
                SetMem0(ObjectText(kind, n));
                return false;
            }
            return RunFunctKey(event->key());
        case Kind::Password:
            SetPassword(n);
            if (IsEnter(event)) {
                RunField(kind, n, 13);
                return true;
            }
            return RunFunctKey(event->key());
        case Kind::Combo: {
            SetMem0(ObjectText(kind, n));
            const bool equals = event->text() == QLatin1String("=");
            if (!equals && !IsEnter(event)) return false;
            const QString commands = Field(kind, n, equals ? 1 : 12).trimmed();
            if (!commands.isEmpty()) {
                screen_.runtime().RunCommandList(commands);
                screen_.platform().ProcessEvents();
            }
            FocusInner();
            return true;
        }
        case Kind::Button:
            return RunFunctKey(event->key());
        default:
            return false;
    }
}

void EventRouter::KeyRelease(Kind kind, int n) {
    if (commandLock) return;
    if (kind == Kind::Text) SetMem0(ObjectText(kind, n));
}

void EventRouter::TextChanged(Kind kind, int n) {
    if (commandLock) return;
    if (kind == Kind::Text) SetMem0(ObjectText(kind, n));
    if (kind == Kind::Password) SetPassword(n);
}

void EventRouter::ComboChosen(int n) {
    if (commandLock) return;
    RunField(Kind::Combo, n, 1);
    FocusInner();
}

bool EventRouter::RunFunctKey(int qtKey) {
    if (qtKey < Qt::Key_F1 || qtKey > Qt::Key_F12) return false;
    if (commandLock) return true;
    const int n = qtKey - Qt::Key_F1 + 1;
    const QString commands = screen_.runtime().state().functionKeyTable[size_t(n)];
    if (!commands.isEmpty()) screen_.runtime().RunCommandList(commands);
    return true;
}

}  // namespace kov::screen
