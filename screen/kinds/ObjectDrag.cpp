#include "screen/kinds/ObjectDrag.h"

#include <QWidget>

#include "core/text/Number.h"
#include "screen/Units.h"

namespace kov::screen {

namespace {

constexpr int kSizeStep = 6;  // twips a move

// The size the record holds while it still matches the object, else the object's own.
int RecordedTwips(const SpecRecord& record, int field, int pixels) {
    const int recorded = field >= 1 && field <= record.size() ? ReadInteger(record.at(field - 1)) : -1;
    return recorded >= 0 && ToPixels(recorded) == pixels ? recorded : ToTwips(pixels);
}

void Store(SpecRecord& record, int field, int twips) {
    if (field >= 1 && field <= record.size()) record[field - 1] = QString::number(twips);
}

// clang-format off
constexpr std::array<DragPlace, kObjectKindCount> kPlaces = [] {
    std::array<DragPlace, kObjectKindCount> places{};
    auto set = [&places](ObjectKind kind, const char* word, PlaceFields fields) {
        places[size_t(kind)] = {word, fields};
    };
    set(ObjectKind::Button,   "butn",    {8, 9, 10, 11});
    set(ObjectKind::Label,    "labl",    {10, 11, 12, 13});
    set(ObjectKind::Text,     "text",    {10, 11, 12, 13});
    set(ObjectKind::Image,    "imag",    {3, 4, 5, 6});
    set(ObjectKind::Combo,    "comb",    {8, 9, 10, 11});
    set(ObjectKind::ListBox,  "listbox", {10, 11, 12, 13});
    set(ObjectKind::Grid,     "grid",    {8, 9, 10, 11});
    set(ObjectKind::Tree,     "tree",    {4, 5, 6, 7});
    set(ObjectKind::Picture,  "pict",    {9, 10, 11, 12});
    set(ObjectKind::Check,    "chec",    {11, 12, 13, 14});
    set(ObjectKind::Option,   "optn",    {11, 12, 13, 14});
    set(ObjectKind::Slider,   "slid",    {2, 3, 4, 5});
    set(ObjectKind::Web,      "webo",    {3, 4, 5, 6});
    set(ObjectKind::Password, "pass",    {8, 9, 10, 11});
    return places;
}();
// clang-format on

}  // namespace

const DragPlace* DragPlaceOf(ObjectKind kind) {
    const DragPlace& place = kPlaces[size_t(kind)];
    return place.word ? &place : nullptr;
}

DragSwitches& ScreenDragSwitches() {
    static DragSwitches switches;
    return switches;
}

void DragStep(QWidget* object, SpecRecord& record, const PlaceFields& fields, QPoint grab, QPoint position,
              const DragSwitches& switches) {
    int height = RecordedTwips(record, fields[0], object->height());
    int width = RecordedTwips(record, fields[3], object->width());
    if (switches.drag) {
        object->move(object->pos() + (position - grab));
    } else {
        // A size below nothing is refused: the object keeps what it has.
        int& size = switches.height ? height : width;
        const int grown = size + (switches.grow ? kSizeStep : -kSizeStep);
        if (grown >= 0) {
            size = grown;
            object->resize(ToPixels(width), ToPixels(height));
        }
    }
    Store(record, fields[0], height);
    Store(record, fields[1], ToTwips(object->x()));
    Store(record, fields[2], ToTwips(object->y()));
    Store(record, fields[3], width);
}

}  // namespace kov::screen
