/*
 * Turns single record fields into widget properties: twip sizes and positions through ToPixels,
 * colour specs into palette roles, font family, size and style switches, tool tips, and
 * reparenting into a container. ApplyPlace reads the field numbers from the kind's layout table
 * and runs the container, size, position and tip setters in that order for one object.
 */
#include "screen/ObjectFields.h"

#include <QWidget>

#include "core/color/ColorSpec.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"

namespace kov::screen {

QString FieldAt(const SpecRecord& record, int n) {
    // Fields are numbered from 1: n = 1 is record[0], and 0 or any n beyond the record's size
    // gives an empty string.
    return n >= 1 && n <= record.size() ? record.at(n - 1) : QString();
}

bool SwitchOn(const QString& field) {
    // Any nonzero number turns a switch on, so a field reading as 2 or -1 counts as on.
    return ReadNumber(field) != 0;
}

void SetHeight(QWidget* object, const QString& field) {
    const int twips = ReadInteger(field);
    // Only sizes are checked for sign. SetLeft and SetTop pass negative values on to ToPixels.
    if (twips < 0) return;
    object->resize(object->width(), ToPixels(twips));
}

void SetWidth(QWidget* object, const QString& field) {
    const int twips = ReadInteger(field);
    if (twips < 0) return;
    object->resize(ToPixels(twips), object->height());
}

void SetLeft(QWidget* object, const QString& field) {
    object->move(ToPixels(ReadInteger(field)), object->y());
}

void SetTop(QWidget* object, const QString& field) {
    object->move(object->x(), ToPixels(ReadInteger(field)));
}

void SetColor(QWidget* object, const QString& field, std::initializer_list<QPalette::ColorRole> roles) {
    const QColor color = ToQColor(ColorFromSpec(field));
    QPalette palette = object->palette();
    // Every listed role gets the same colour, and the palette is set once after all of them.
    for (const QPalette::ColorRole role : roles) palette.setColor(role, color);
    object->setPalette(palette);
}

void SetFontName(ScreenGen& screen, QWidget* object, const QString& field) {
    const QString name = screen.ResolveFont(field, object->font().family());
    // ResolveFont is given the current family too. An empty answer, or the family already in use,
    // leaves the font untouched.
    if (name.isEmpty() || name == object->font().family()) return;
    QFont font = object->font();
    font.setFamily(name);
    object->setFont(font);
}

void SetFontSize(QWidget* object, const QString& field) {
    const double size = ReadNumber(field);
    // Written as !(size >= 1) so that a NaN reading is refused along with sizes below 1. Sizes
    // above 2048 are refused too, while 10.5 gives a 10.5-point font.
    if (!(size >= 1) || size > 2048) return;
    QFont font = object->font();
    font.setPointSizeF(size);
    object->setFont(font);
}

namespace {

template <typename Setter>
void ChangeFont(QWidget* object, Setter setter) {
    QFont font = object->font();
    setter(font);
    object->setFont(font);
}

}  // namespace

void SetBold(QWidget* object, const QString& field) {
    const bool on = SwitchOn(field);
    // The font is set only when the style actually changes.
    if (object->font().bold() != on) ChangeFont(object, [on](QFont& f) { f.setBold(on); });
}

void SetItalic(QWidget* object, const QString& field) {
    const bool on = SwitchOn(field);
    if (object->font().italic() != on) ChangeFont(object, [on](QFont& f) { f.setItalic(on); });
}

void SetUnderline(QWidget* object, const QString& field) {
    const bool on = SwitchOn(field);
    if (object->font().underline() != on) ChangeFont(object, [on](QFont& f) { f.setUnderline(on); });
}

void SetStrikeOut(QWidget* object, const QString& field) {
    const bool on = SwitchOn(field);
    if (object->font().strikeOut() != on) ChangeFont(object, [on](QFont& f) { f.setStrikeOut(on); });
}

void SetTip(QWidget* object, const QString& field) {
    const qsizetype at = field.indexOf(QLatin1String("::"));
    // "Save::extra" gives the tip "Save". Without "::" the whole field is the tip, and an empty
    // field clears it.
    object->setToolTip(at < 0 ? field : field.left(at));
}

void SetContainer(ScreenGen& screen, QWidget* object, const QString& field) {
    if (ReadNumber(field) < 1) return;
    QWidget* container = screen.Container(field);
    // A null container passes this test, because isAncestorOf(nullptr) is false, and is dropped by
    // the next check. Refusing the object itself or its descendants keeps the widget tree free of
    // cycles.
    if (container == object || object->isAncestorOf(container)) return;
    if (container && object->parentWidget() != container) {
        // setParent hides the widget, so its own visibility is read first and put back afterwards.
        const bool visible = object->isVisibleTo(object->parentWidget());
        object->setParent(container);
        object->setVisible(visible);
    }
}

void ApplyPlace(ScreenGen& screen, QWidget* object, const SpecRecord& record, ObjectKind kind) {
    const KindLayout& layout = KindOf(kind).layout;
    // The container comes first so that the height, left and top that follow are set on the object
    // in its new parent. A zero field number in the layout skips that setter.
    if (layout.container) SetContainer(screen, object, FieldAt(record, layout.container));
    if (layout.place[0]) SetHeight(object, FieldAt(record, layout.place[0]));
    if (layout.place[1]) SetLeft(object, FieldAt(record, layout.place[1]));
    if (layout.place[2]) SetTop(object, FieldAt(record, layout.place[2]));
    if (layout.place[3]) SetWidth(object, FieldAt(record, layout.place[3]));
    if (layout.tip) SetTip(object, FieldAt(record, layout.tip));
}

}  // namespace kov::screen
