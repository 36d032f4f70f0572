// Labels ("lblspec="): a right release runs the items of field 1, a double click those of field 14
// (both from the kind table).
#include <QLabel>

#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

// Labels are windowless: the label itself never sees the mouse.
using LabelWidget = RoutedWidget<QLabel, kRouteMouse | kRouteMouseOnly>;

// Also builds template 0. Plain-text format shows field 2 literally, wrapped from the top left.
QWidget* MakeLabel(ScreenGen& screen, int n, QWidget* parent) {
    auto* label = new LabelWidget(screen, ObjectKind::Label, n, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void ApplyLabel(ScreenGen& screen, int n) {
    auto* label = static_cast<QLabel*>(screen.Object(ObjectKind::Label, n));
    const SpecRecord* record = screen.Record(ObjectKind::Label, n);
    if (!label || !record) return;
    const SpecRecord& r = *record;
    label->setText(FieldAt(r, 2));
    label->setEnabled(true);
    // "trans" anywhere in field 3, in any case, leaves the background unfilled and ignores the
    // colour, so the parent shows through; otherwise field 3 is the background colour.
    const bool transparent = FieldAt(r, 3).contains(QLatin1String("trans"), Qt::CaseInsensitive);
    label->setAutoFillBackground(!transparent);
    if (!transparent) SetColor(label, FieldAt(r, 3), {QPalette::Window});
    SetColor(label, FieldAt(r, 7), {QPalette::WindowText});
    SetFontName(screen, label, FieldAt(r, 4));
    SetFontSize(label, FieldAt(r, 5));
    SetBold(label, FieldAt(r, 6));
    SetUnderline(label, FieldAt(r, 8));
    SetItalic(label, FieldAt(r, 9));
    ApplyPlace(screen, label, r, ObjectKind::Label);
    // Only real labels are shown here; template 0 keeps its visibility.
    if (n > 0) label->setVisible(true);
    label->update();
}

// Each takes a label number as argument: on shows (1), off hides (0), pop toggles (-1).
constexpr ScreenCommandEntry kLabelCommands[] = {
    {"labelon=", ShowObject<ObjectKind::Label>},
    {"labeloff=", HideObject<ObjectKind::Label>},
    {"labelpop=", ToggleObject<ObjectKind::Label>},
};

}  // namespace

// No event hooks and no family: mouse events fall to the kind table's fields, and only these three
// words reach labels.
const KindModule kLabelModule{
    .kind = ObjectKind::Label,
    .make = MakeLabel,
    .apply = ApplyLabel,
    .commands = kLabelCommands,
};

}  // namespace kov::screen
