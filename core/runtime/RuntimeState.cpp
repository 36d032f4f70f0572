#include "core/runtime/RuntimeState.h"

#include "core/text/CommandText.h"

namespace kov {

// A list holds what a split can store: the commands check counts against kListCapacity.
static_assert(kListCapacity == kSplitPieces);

int SplitQuoted(RuntimeState& state, const QString& text, QChar separator) {
    return SplitQuoted(text, separator, state.itemList, kListCapacity);
}

}  // namespace kov
