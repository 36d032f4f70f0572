/*
 * Holds one compile-time row per object kind, giving its words, keys, field count, ranks, event
 * fields and layout fields. The rows stand in kind-word order, not enum order, so kRowOf maps each
 * enum value to its row, and a static_assert checks that every kind has exactly one row. KindOf
 * indexes through that map, while KindByKey and KindByWord scan the rows. The two texts are joined
 * once from the rows in their order and kept.
 */
#include "core/process/KindTable.h"

#include <QStringList>

namespace kov {

namespace {

// Two null entries mean the kind has no older keys, and KindByKey skips the nulls.
constexpr std::array<const char*, 2> kNone{nullptr, nullptr};

// The rows stand in the order of the kind words of commands. Columns: kind, word, key, fields, limit,
// hover label, listed, older keys, inert key, save rank, list rank, the events {how a field runs,
// left release, right release, double click, Enter, change, tool tip, function keys} and the layout
// {place {height, left, top, width}, container, tool tip, picture, picture may be an icon, command
// fields, number fields, designer word}.
// clang-format off
constexpr KindInfo kKinds[kObjectKindCount] = {
    {ObjectKind::Button, "butn", "butnspec=", 14, 399, "Button", true, kNone, nullptr, 4, 1,
     {EventRun::Disabled, 12, 1, 0, 0, 0, 2, true},
     {{8, 9, 10, 11}, 14, 2, 13, true, {1, 12}, {6, 7, 8, 9, 10, 11}}},
    {ObjectKind::Picture, "pict", "picspec=", 17, 399, nullptr, true, kNone, nullptr, 1, 8,
     {EventRun::Disabled, 0, 1, 14, 0, 0, 0, true},
     {{9, 10, 11, 12}, 17, 16, 13, true, {1, 14}, {5, 6, 7, 8, 9, 10, 11, 12}}},
    {ObjectKind::ListBox, "list", "listbspec=", 19, 399, nullptr, true, kNone, "listspec=", 9, 7,
     {EventRun::Plain, 0, 16, 0, 0, 0, 0, true},
     {{10, 11, 12, 13}, 19, 18, 0, false, {16}, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "listbox"}},
    {ObjectKind::Text, "text", "txtspec=", 24, 399, "TextBox", true, kNone, nullptr, 3, 6,
     {EventRun::Plain, 0, 0, 20, 20, 0, 2, true},
     {{10, 11, 12, 13}, 24, 2, 0, false, {1, 20}, {6, 10, 11, 12, 13, 14, 15}}},
    {ObjectKind::DataControl, "tdat", "tdatspec=", 12, 399, nullptr, true, kNone, nullptr, 14, 12, {},
     {{}, 0, 0, 0, false, {}, {6, 7, 8, 9, 10, 11}}},
    {ObjectKind::Combo, "comb", "combspec=", 14, 399, nullptr, true, kNone, nullptr, 8, 5,
     {EventRun::Plain, 0, 0, 0, 12, 1, 0, false},
     {{8, 9, 10, 11}, 14, 13, 0, false, {1, 12}, {5, 6, 7, 9, 10, 11}}},
    {ObjectKind::Grid, "grid", "gridspec=", 23, 399, nullptr, true, {"makegrid=", "listvspec="}, nullptr, 7,
     0, {EventRun::Plain, 0, 1, 21, 0, 0, 22, false},
     {{8, 9, 10, 11}, 23, 22, 0, false, {1, 21}, {5, 6, 7, 8, 9, 10, 11, 19}}},
    {ObjectKind::Check, "chec", "checkspec=", 21, 399, nullptr, true, kNone, nullptr, 12, 11,
     {EventRun::Plain, 0, 0, 0, 0, 0, 20, true},
     {{11, 12, 13, 14}, 21, 20, 0, false, {17, 18, 19}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}},
    {ObjectKind::Option, "optn", "optionspec=", 21, 399, nullptr, true, kNone, nullptr, 11, 10,
     {EventRun::Plain, 0, 0, 0, 0, 0, 20, true},
     {{11, 12, 13, 14}, 21, 20, 0, false, {17, 18, 19}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}},
    {ObjectKind::Slider, "slid", "slidespec=", 14, 399, nullptr, true, kNone, nullptr, 10, 9,
     {EventRun::Plain, 0, 0, 0, 0, 12, 0, true},
     {{2, 3, 4, 5}, 14, 0, 0, false, {12}, {2, 3, 4, 5, 6, 7, 8}}},
    {ObjectKind::Tree, "tree", "treespec=", 20, 399, nullptr, true, kNone, nullptr, 5, 3,
     {EventRun::Plain, 0, 0, 0, 0, 0, 19, false},
     {{4, 5, 6, 7}, 20, 19, 13, true, {16, 17}, {4, 5, 6, 7}}},
    {ObjectKind::Label, "labl", "lblspec=", 16, 399, nullptr, true, kNone, nullptr, 2, 2,
     {EventRun::Items, 0, 1, 14, 0, 0, 0, false},
     {{10, 11, 12, 13}, 16, 15, 0, false, {1, 14}, {5, 6, 8, 9, 10, 11, 12, 13}}},
    {ObjectKind::Image, "imag", "imgspec=", 11, 399, "Image", true, kNone, nullptr, 6, 4,
     {EventRun::Disabled, 7, 1, 8, 0, 0, 2, false},
     {{3, 4, 5, 6}, 11, 2, 9, true, {1, 7, 8}, {3, 4, 5, 6}}},
    {ObjectKind::Web, "webo", "webspec=", 26, 99, nullptr, true, kNone, nullptr, 13, 0, {},
     {{3, 4, 5, 6}, 26, 25, 7, false, {23, 24}, {3, 4, 5, 6, 10, 11, 16, 17, 21, 22}}},
    {ObjectKind::Password, "pass", "passspec=", kPasswordFields, 1, "PassWord", false, kNone, nullptr, 0, 0,
     {EventRun::Plain, 0, 0, 13, 13, 0, 0, true},
     {{8, 9, 10, 11}, 15, 2, 0, false, {1, 13}, {6, 8, 9, 10, 11}}},
};
// clang-format on

// Row of each kind, found once at compile time.
constexpr std::array<int, kObjectKindCount> kRowOf = [] {
    std::array<int, kObjectKindCount> rows{};
    // Slots not written stay 0, the Button row, and a repeated kind overwrites its earlier row
    // number.
    for (int i = 0; i < kObjectKindCount; ++i) rows[size_t(kKinds[i].kind)] = i;
    return rows;
}();

constexpr bool EveryKindOnce() {
    for (int k = 0; k < kObjectKindCount; ++k) {
        // kKinds holds exactly kObjectKindCount rows, so each kind mapping back to a row of its
        // own kind means no kind is missing or repeated. A missing kind would leave its slot at
        // row 0 and fail this test.
        if (kKinds[kRowOf[size_t(k)]].kind != ObjectKind(k)) return false;
    }
    return true;
}
static_assert(EveryKindOnce(), "every kind has exactly one row");

}  // namespace

std::span<const KindInfo> Kinds() {
    // The rows come in table (kind-word) order, with the password row included.
    return kKinds;
}

const KindInfo& KindOf(ObjectKind kind) {
    // Constant time: the enum value picks the row number from kRowOf.
    return kKinds[kRowOf[size_t(kind)]];
}

const KindInfo* KindByKey(const QString& key) {
    for (const KindInfo& info : kKinds) {
        // The password row is not listed, so "passspec=" gives nullptr.
        if (!info.listed) continue;
        if (key == QLatin1String(info.key)) return &info;
        // Older keys map to the same row, so "makegrid=" and "listvspec=" both give the grid kind.
        // The inert key "listspec=" is not matched here.
        for (const char* older : info.olderKeys) {
            if (older && key == QLatin1String(older)) return &info;
        }
    }
    return nullptr;
}

const KindInfo* KindByWord(const QString& word) {
    for (const KindInfo& info : kKinds) {
        // There is no listed check, so "pass" finds the password row, and the comparison is
        // case-sensitive.
        if (word == QLatin1String(info.word)) return &info;
    }
    return nullptr;
}

const QString& ObjectKeyText() {
    // Built on the first call and kept, and C++ makes this static initialisation thread-safe.
    static const QString text = [] {
        QStringList keys;
        for (const KindInfo& info : kKinds) {
            keys << QLatin1String(info.key);
            // An inert key follows its kind's key, as in "... listbspec= listspec= txtspec= ...".
            if (info.inertKey) keys << QLatin1String(info.inertKey);
        }
        // The joined keys end with one trailing space, while KindWordText below has none.
        return keys.join(QLatin1Char(' ')) + QLatin1Char(' ');
    }();
    return text;
}

const QString& KindWordText() {
    static const QString text = [] {
        QStringList words;
        for (const KindInfo& info : kKinds) words << QLatin1String(info.word);
        // The words come in row order, as in "butn pict list text tdat comb grid ...".
        return words.join(QLatin1Char(' '));
    }();
    return text;
}

}  // namespace kov
