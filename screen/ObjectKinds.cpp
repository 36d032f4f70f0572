/*
 * Holds one traits row per built kind, and maps four-letter command words to kinds and kinds to
 * the spec's record lists.
 */
#include "screen/ObjectKinds.h"

namespace kov::screen {

namespace {

// Traits indexes this array by int(kind), so its rows must stay in Kind's order. The password kind
// alone has a limit of 1.
constexpr KindTraits kTraits[kKindCount] = {
    {Kind::Button, "butn", "butnspec=", 14, 399, "Button"},
    {Kind::Label, "labl", "lblspec=", 16, 399, "Label"},
    {Kind::Text, "text", "txtspec=", 24, 399, "TextBox"},
    {Kind::Image, "imag", "imgspec=", 11, 399, "Image"},
    {Kind::Combo, "comb", "combspec=", 14, 399, "ComboBox"},
    {Kind::Password, "pass", "passspec=", kPasswordFields, 1, "PassWord"},
};

}  // namespace

const KindTraits& Traits(Kind kind) {
    return kTraits[int(kind)];
}

bool KindFromWord(const QString& word, Kind* kind) {
    for (const KindTraits& traits : kTraits) {
        // The comparison is case-sensitive, and *kind is written only on a match.
        if (word == QLatin1String(traits.word)) {
            *kind = traits.kind;
            return true;
        }
    }
    return false;
}

ObjectKind SpecKind(Kind kind) {
    switch (kind) {
        case Kind::Button:
            return ObjectKind::Button;
        case Kind::Label:
            return ObjectKind::Label;
        case Kind::Text:
            return ObjectKind::Text;
        case Kind::Image:
            return ObjectKind::Image;
        case Kind::Combo:
            return ObjectKind::Combo;
        // Password, like any kind without a record list in the spec, maps to Count_, the sign of
        // no record list.
        default:
            return ObjectKind::Count_;
    }
}

}  // namespace kov::screen
