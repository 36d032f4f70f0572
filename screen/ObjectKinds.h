#pragma once
// The object kinds this screen builds, with their kind words, line keys, field counts and limits.

#include <QString>

#include "core/process/ScreenSpec.h"

namespace kov::screen {

enum class Kind { Button, Label, Text, Image, Combo, Password, Count_ };
constexpr int kKindCount = int(Kind::Count_);

struct KindTraits {
    Kind kind;
    const char* word;  // four-letter kind word of commands
    const char* key;   // line key
    int fieldCount;
    int limit;
    const char* name;  // the kind label shown while the mouse is over such an object
};

const KindTraits& Traits(Kind kind);
// The kind of a four-letter word ("butn"); false when this screen builds no such kind.
bool KindFromWord(const QString& word, Kind* kind);
// The record list of the process spec that holds a kind's records; the password box has none.
ObjectKind SpecKind(Kind kind);

}  // namespace kov::screen
