#pragma once
// Dragging an object with the mouse held: the one step the designer and picture-move mode share.
// Moving follows the mouse's offset from the grab point; sizing changes the height or the width by
// 6 twips a move.

#include <QPoint>
#include <array>

#include "core/process/KindTable.h"
#include "core/process/ScreenSpec.h"

class QWidget;

namespace kov::screen {

// The designer's mode buttons, all off at start: drag (on moves, off sizes), height (on sizes the
// height, off the width) and grow (on adds 6 twips, off removes them).
struct DragSwitches {
    bool drag = false;
    bool height = false;
    bool grow = false;
};
// The screen's one set, shared by the designer and picture-move mode.
DragSwitches& ScreenDragSwitches();

// The record fields (from 1) that keep an object's height, left, top and width in twips.
using PlaceFields = std::array<int, 4>;

// Where a kind keeps its place (from its row of the kind table): the word the designer makes current
// and the place fields.
struct DragPlace {
    const char* word;
    PlaceFields fields;
};
// nullptr for a kind without a control to drag (data controls).
const DragPlace* DragPlaceOf(ObjectKind kind);

// One mouse move at position (the object's own coordinates) while held since grab; the record takes
// the new place. Sizing counts in the record's twips, so steps smaller than a pixel add up.
void DragStep(QWidget* object, SpecRecord& record, const PlaceFields& fields, QPoint grab, QPoint position,
              const DragSwitches& switches);

}  // namespace kov::screen
