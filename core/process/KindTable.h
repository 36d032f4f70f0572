#pragma once
// The object kinds of a process screen: the one table that lists them. Every other place (the
// reader and writer, the screen, the command vocabulary's kind texts) reads its rows.

#include <QString>
#include <array>
#include <span>

namespace kov {

// The kinds, in the order of their record lists in ScreenSpec (not the order of saving).
enum class ObjectKind {
    Button,
    Label,
    Text,
    Image,
    Combo,
    ListBox,
    Grid,
    Tree,
    Picture,
    Check,
    Option,
    Slider,
    Web,
    DataControl,
    Password,
    Count_
};
constexpr int kObjectKindCount = int(ObjectKind::Count_);

// How an event field of the kind is run: as a command list, as a command list with the object
// disabled meanwhile, or item by item through RunItem.
enum class EventRun { Plain, Disabled, Items };

// Which field of the object's record each event runs; 0 for none. The screen's kind modules handle
// what these cannot say (the text box's right press, the image button's skipped release, ...).
struct KindEvents {
    EventRun run = EventRun::Plain;
    int leftRelease = 0;
    int rightRelease = 0;
    int doubleClick = 0;
    int enter = 0;
    int change = 0;             // a choice or value changed
    int tip = 0;                // the tool-tip field whose "::" part runs while the mouse moves over it
    bool functionKeys = false;  // F1 to F12 pressed in the object run their function-key entry
};

// Where a kind keeps what it is made of: record fields from 1, 0 for none. The screen places every
// object through ApplyPlace, the designer's drag step stores the place back, and the linter checks the
// numbers, command strings, picture, container and tool tip (whose part after "::" is a command string).
// Fields that are only stored and written back are in none of these.
struct KindLayout {
    std::array<int, 4> place;  // height, left, top, width in twips; all 0: nothing to place (data controls)
    int container = 0;         // the picture object (1 or more) the object sits in
    int tip = 0;               // the tool tip
    int picture = 0;           // a picture file
    bool pictureMayBeIcon = false;  // the picture field may name a built-in icon instead
    std::array<int, 3> commands{};  // command strings, 0s at the end
    std::array<int, 12> numbers{};  // numbers besides the place and the container, 0s at the end
    const char* designWord = nullptr;  // the word the designer shows for the current object; nullptr: the kind word
};

struct KindInfo {
    ObjectKind kind;
    const char* word;   // the four-letter kind word of commands
    const char* key;    // the line key written by the savers
    int fieldCount;     // fields kept per record
    int limit;          // most objects of the kind a screen holds
    const char* label;  // written as the kind label while the mouse moves over one; nullptr: none
    bool listed;        // process files list such objects (the password box is re-specified instead)
    std::array<const char*, 2> olderKeys;  // keys older writers used, read as this kind
    const char* inertKey;                  // a further object key that names the kind but creates nothing
    int saveRank;                          // place among the kinds when a screen is saved; 0: never saved
    int listRank;                          // place when the screen's spec lines are listed; 0: not listed
    KindEvents events;
    KindLayout layout;
};

// The password box: one object, re-specified by each line, never saved.
constexpr int kPasswordFields = 15;

std::span<const KindInfo> Kinds();
const KindInfo& KindOf(ObjectKind kind);
// The kind read from a line key of a process file ("butnspec=", also "makegrid=" and "listvspec="
// for grids); nullptr when the key is no object key of a process file. "passspec=" is not a listed kind.
const KindInfo* KindByKey(const QString& key);
// The kind of a four-letter kind word ("butn"), the password box's included; nullptr for others.
const KindInfo* KindByWord(const QString& word);

// The text of object keys and the text of kind words that commands are tested against, made from the
// table in its order.
const QString& ObjectKeyText();
const QString& KindWordText();

}  // namespace kov
