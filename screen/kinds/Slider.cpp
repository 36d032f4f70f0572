// Sliders ("slidespec="): one numbering for both orientations, field 6 choosing horizontal (1) or
// vertical. Every change of the value makes the slider current, puts the value in mem0 and runs
// field 12. Every command whose word begins "slider" comes here through the kind's family.
#include <QSignalBlocker>
#include <QSlider>

#include <limits>

#include "core/commands/CommandArguments.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

using SliderWidget = RoutedWidget<QSlider, kRouteMouse | kRouteKeys>;

QSlider* SliderAt(ScreenGen& screen, int n) {
    return static_cast<QSlider*>(screen.Object(ObjectKind::Slider, n));
}

QWidget* MakeSlider(ScreenGen& screen, int n, QWidget* parent) {
    auto* slider = new SliderWidget(screen, ObjectKind::Slider, n, parent);
    ScreenGen* target = &screen;
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [target, n] { target->router().Changed(ObjectKind::Slider, n); });
    return slider;
}

// A bound that does not fit in 16 bits is refused, leaving the one the slider has.
bool ReadBound(const QString& field, int* bound) {
    const qint64 value = RoundHalfEven(ReadNumber(field));
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return false;
    *bound = int(value);
    return true;
}

// Container, maximum, minimum, size and place; then enabled, shown and current. Fields 9 to 11 and 13
// are kept only. Applying changes no value a command could see: the change event waits for the user.
void ApplySliderSpec(ScreenGen& screen, int n) {
    QSlider* slider = SliderAt(screen, n);
    const SpecRecord* record = screen.Record(ObjectKind::Slider, n);
    if (!slider || !record) return;
    const SpecRecord& r = *record;
    const QSignalBlocker quiet(slider);
    slider->setOrientation(ReadNumber(FieldAt(r, 6)) == 1 ? Qt::Horizontal : Qt::Vertical);
    int bound = 0;
    if (ReadBound(FieldAt(r, 7), &bound)) slider->setMaximum(bound);
    if (ReadBound(FieldAt(r, 8), &bound)) slider->setMinimum(bound);
    ApplyPlace(screen, slider, r, ObjectKind::Slider);
    slider->setEnabled(true);
    slider->setVisible(true);
    screen.runtime().state().currentSlider = n;
}

void SliderChanged(EventRouter& router, int n) {
    QSlider* slider = SliderAt(router.screen(), n);
    if (!slider) return;
    RuntimeState& state = router.screen().runtime().state();
    state.currentSlider = n;
    state.lastSliderValue = slider->value();
    router.SetMem0(QString::number(slider->value()));
    router.TableChanged(ObjectKind::Slider, n);
    slider->setEnabled(true);
}

// sliderval= N gives the value of slider N in mem0; sliderval= N;v sets it when Min <= v <= Max.
void SliderValueCommand(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] =
        commands::HeadTail(command.argument.trimmed().toLower(), QLatin1Char(';'));
    const int n = ExistingNumber(screen, ObjectKind::Slider, head);
    if (!n) return;
    QSlider* slider = SliderAt(screen, n);
    if (!found) {
        screen.runtime().state().Mem(0) = QString::number(slider->value());
        return;
    }
    if (tail.trimmed().isEmpty()) return;
    const qint64 value = RoundHalfEven(ReadNumber(tail));
    if (value < slider->minimum() || value > slider->maximum()) return;
    slider->setValue(int(value));
}

constexpr ScreenCommandEntry kSliderCommands[] = {
    {"sliderval=", SliderValueCommand},
    {"slideron=", ShowObject<ObjectKind::Slider>},
    {"slideroff=", HideObject<ObjectKind::Slider>},
    {"slidertog=", ToggleObject<ObjectKind::Slider>},
};

}  // namespace

const KindModule kSliderModule{
    .kind = ObjectKind::Slider,
    .make = MakeSlider,
    .apply = ApplySliderSpec,
    .changed = SliderChanged,
    .commands = kSliderCommands,
    .family = Family::Slider,
};

}  // namespace kov::screen
