// Check boxes ("checkspec=") and option buttons ("optionspec="): one record of 21 fields for both.
// A plain click only changes the value; a press and a release put the value in mem0, and a release
// runs field 18 (right with Shift), 19 (right) or 17 (any other button with Shift). Every command
// whose word begins "check" or "option" comes here through the check module's family.
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>

#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

constexpr int kShiftClickField = 17;
constexpr int kShiftRightClickField = 18;
constexpr int kRightClickField = 19;

// Greyed (2) is a value commands and records give; a click only checks or clears the box.
class TwoClickCheckBox : public QCheckBox {
public:
    explicit TwoClickCheckBox(QWidget* parent) : QCheckBox(parent) { setTristate(true); }

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

using CheckWidget = RoutedWidget<TwoClickCheckBox, kRouteMouse | kRouteKeys>;
using OptionWidget = RoutedWidget<QRadioButton, kRouteMouse | kRouteKeys>;

QCheckBox* CheckAt(ScreenGen& screen, int n) {
    return static_cast<QCheckBox*>(screen.Object(ObjectKind::Check, n));
}

QRadioButton* OptionAt(ScreenGen& screen, int n) {
    return static_cast<QRadioButton*>(screen.Object(ObjectKind::Option, n));
}

int CheckValue(const QCheckBox& box) {
    switch (box.checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

// The value as a number, the way a press and a release give it: an option button is -1 or 0.
QString NumericValue(ScreenGen& screen, ObjectKind kind, int n) {
    if (kind == ObjectKind::Check) return QString::number(CheckValue(*CheckAt(screen, n)));
    return OptionAt(screen, n)->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
}

int& CurrentOf(ScreenGen& screen, ObjectKind kind) {
    RuntimeState& state = screen.runtime().state();
    return kind == ObjectKind::Check ? state.currentCheck : state.currentOption;
}

QWidget* MakeCheckBox(ScreenGen& screen, int n, QWidget* parent) {
    return new CheckWidget(screen, ObjectKind::Check, n, parent);
}

QWidget* MakeOptionButton(ScreenGen& screen, int n, QWidget* parent) {
    return new OptionWidget(screen, ObjectKind::Option, n, parent);
}

void SetCheckValue(QCheckBox* box, const QString& field) {
    const int value = ReadInteger(field);
    if (value < 0 || value > 2) return;
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void SetOptionValue(QRadioButton* option, const QString& field) {
    const bool on = SwitchOn(field);
    // A selected option of an exclusive set cannot be cleared while it stays exclusive.
    option->setAutoExclusive(on);
    option->setChecked(on);
    option->setAutoExclusive(true);
}

// Container, caption, colours, font, size and place, value, tool tip; field 1, the command fields
// and the appearance (Qt draws these controls one way) are kept only. The object is enabled and
// shown before anything is applied.
void ApplyFields(ScreenGen& screen, ObjectKind kind, int n, QAbstractButton* button) {
    const SpecRecord* record = screen.Record(kind, n);
    if (!button || !record) return;
    const SpecRecord& r = *record;
    button->setEnabled(true);
    if (n > 0) button->setVisible(true);
    button->setText(FieldAt(r, 2));
    button->setAutoFillBackground(true);
    SetColor(button, FieldAt(r, 3), {QPalette::Window, QPalette::Button});
    SetColor(button, FieldAt(r, 4), {QPalette::WindowText, QPalette::ButtonText});
    SetFontName(screen, button, FieldAt(r, 5));
    SetFontSize(button, FieldAt(r, 6));
    SetBold(button, FieldAt(r, 7));
    SetItalic(button, FieldAt(r, 8));
    SetUnderline(button, FieldAt(r, 9));
    SetStrikeOut(button, FieldAt(r, 10));
    ApplyPlace(screen, button, r, kind);
    if (kind == ObjectKind::Check)
        SetCheckValue(static_cast<QCheckBox*>(button), FieldAt(r, 16));
    else
        SetOptionValue(static_cast<QRadioButton*>(button), FieldAt(r, 16));
}

void ApplyCheckSpec(ScreenGen& screen, int n) {
    ApplyFields(screen, ObjectKind::Check, n, CheckAt(screen, n));
}

void ApplyOptionSpec(ScreenGen& screen, int n) {
    ApplyFields(screen, ObjectKind::Option, n, OptionAt(screen, n));
}

// --- Events -------------------------------------------------------------------------------------

void Press(EventRouter& router, ObjectKind kind, int n, QMouseEvent* event) {
    ScreenGen& screen = router.screen();
    router.SetMem0(NumericValue(screen, kind, n));
    CurrentOf(screen, kind) = n;
    if (QWidget* object = screen.Object(kind, n))
        router.lastMenuPoint = object->mapTo(screen.Window(), event->position().toPoint());
    if (QWidget* object = screen.Object(kind, n)) object->raise();
}

// The release comes after the control has taken the click, so mem0 holds the new value.
void Release(EventRouter& router, ObjectKind kind, int n, QMouseEvent* event) {
    ScreenGen& screen = router.screen();
    CurrentOf(screen, kind) = n;
    router.SetMem0(NumericValue(screen, kind, n));
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::RightButton)
        router.RunField(kind, n, shift ? kShiftRightClickField : kRightClickField);
    else if (shift)
        router.RunField(kind, n, kShiftClickField);
}

void CheckPress(EventRouter& router, int n, QMouseEvent* event) {
    Press(router, ObjectKind::Check, n, event);
}

void CheckRelease(EventRouter& router, int n, QMouseEvent* event) {
    Release(router, ObjectKind::Check, n, event);
}

void OptionPress(EventRouter& router, int n, QMouseEvent* event) {
    Press(router, ObjectKind::Option, n, event);
}

void OptionRelease(EventRouter& router, int n, QMouseEvent* event) {
    Release(router, ObjectKind::Option, n, event);
}

// --- Commands -----------------------------------------------------------------------------------

// N and the rest of a check or option command: the words holding "check" number check boxes, the
// others option buttons. N must name an existing object, else n is 0. The rest is the text after a
// ";" that is not the first character, or the whole argument.
struct ObjectAndRest {
    ObjectKind kind;
    int n = 0;
    QString rest;
};

ObjectAndRest ReadArgument(ScreenGen& screen, const Command& command) {
    const QString argument = command.argument.trimmed();
    const ObjectKind kind =
        command.word.contains(QLatin1String("check")) ? ObjectKind::Check : ObjectKind::Option;
    const qsizetype semicolon = argument.indexOf(QLatin1Char(';'));
    return {kind, ExistingNumber(screen, kind, argument),
            semicolon >= 1 ? argument.mid(semicolon + 1).trimmed() : argument};
}

// checkval= N[;commands]: the box's value to mem0; the commands run when it is checked.
void CheckValueCommand(ScreenGen& screen, const Command& command) {
    const ObjectAndRest a = ReadArgument(screen, command);
    if (!a.n) return;
    const int value = CheckValue(*CheckAt(screen, a.n));
    screen.runtime().state().Mem(0) = QString::number(value);
    if (!a.rest.isEmpty() && value == 1) screen.runtime().RunCommandList(a.rest);
}

// optionval= N[;commands]: "True" or "False" to mem0; the commands run when the option is selected.
void OptionValueCommand(ScreenGen& screen, const Command& command) {
    const ObjectAndRest a = ReadArgument(screen, command);
    if (!a.n) return;
    const bool selected = OptionAt(screen, a.n)->isChecked();
    screen.runtime().state().Mem(0) = selected ? QStringLiteral("True") : QStringLiteral("False");
    if (!a.rest.isEmpty() && selected) screen.runtime().RunCommandList(a.rest);
}

// A new object from a spec line that holds the kind's key, when fewer than the limit exist.
int CreateCheckBox(ScreenGen& screen, const QString& line) {
    if (!line.contains(QLatin1String(KindOf(ObjectKind::Check).key))) return 0;
    return screen.objects().CreateObject(ObjectKind::Check, line);
}

int CreateOptionButton(ScreenGen& screen, const QString& line) {
    if (!line.contains(QLatin1String(KindOf(ObjectKind::Option).key))) return 0;
    return screen.objects().CreateObject(ObjectKind::Option, line);
}

// checkmake= N;spec line and optionmake=: N must name an existing object of the kind.
void CheckMakeCommand(ScreenGen& screen, const Command& command) {
    const ObjectAndRest a = ReadArgument(screen, command);
    if (a.n) CreateCheckBox(screen, a.rest);
}

void OptionMakeCommand(ScreenGen& screen, const Command& command) {
    const ObjectAndRest a = ReadArgument(screen, command);
    if (a.n) CreateOptionButton(screen, a.rest);
}

// Both kinds' words: the family of "check" and "option" looks them up here.
constexpr ScreenCommandEntry kCheckOptionCommands[] = {
    {"checkval=", CheckValueCommand},
    {"optionval=", OptionValueCommand},
    {"checkmake=", CheckMakeCommand},
    {"optionmake=", OptionMakeCommand},
};

}  // namespace

const KindModule kCheckModule{
    .kind = ObjectKind::Check,
    .make = MakeCheckBox,
    .apply = ApplyCheckSpec,
    .press = CheckPress,
    .release = CheckRelease,
    .commands = kCheckOptionCommands,
    .family = Family::CheckOption,
};

const KindModule kOptionModule{
    .kind = ObjectKind::Option,
    .make = MakeOptionButton,
    .apply = ApplyOptionSpec,
    .press = OptionPress,
    .release = OptionRelease,
    .commands = {},  // the check module's family holds the option words
};

}  // namespace kov::screen
