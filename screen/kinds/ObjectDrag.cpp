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

}  // namespace

const DragPlace* DragPlaceOf(ObjectKind kind) {
    // Made once from the kind table's layouts: a kind without place fields has nothing to drag.
    static const std::array<DragPlace, kObjectKindCount> places = [] {
        std::array<DragPlace, kObjectKindCount> made{};
        for (const KindInfo& info : Kinds()) {
            if (info.layout.place == PlaceFields{}) continue;
            made[size_t(info.kind)] = {info.layout.designWord ? info.layout.designWord : info.word,
                                       info.layout.place};
        }
        return made;
    }();
    const DragPlace& place = places[size_t(kind)];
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
