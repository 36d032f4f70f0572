#pragma once
// The in-memory form of a process file: the window, frame and date records, one list of spec
// records per object kind, the command lists, the menu lines and the switches. Plain data; the
// screen builds its objects from it and the writer turns it back into lines.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "core/process/KindTable.h"

namespace kov {

constexpr int kWindowFields = 11;
constexpr int kFrameFields = 11;
constexpr int kDateFields = 5;
// Pop-up menus a screen can hold.
constexpr int kPopupMenuLimit = 399;

// The texts of one spec line, field n at index n - 1, exactly as read (never trimmed).
using SpecRecord = QStringList;

// Fields of an object line: the text after the key cut at every comma; the fields a line does not
// reach are empty and those beyond fieldCount are dropped. No quoting: a comma always ends a field.
SpecRecord SplitSpecFields(const QString& textAfterKey, int fieldCount);
// The record of a spec line given whole, as pre-list entries and commands give them: the line is
// trimmed and the fields are the text after the first place the kind's key occurs (any case).
// Empty when the line does not hold the key.
SpecRecord RecordFromSpecLine(ObjectKind kind, const QString& line);
// "||||" inside field 1 marks an object the designer deleted.
bool IsDeletedRecord(const SpecRecord& record);

struct WindowSpec {
    QStringList fields = QStringList(kWindowFields);
};

struct FrameSpec {
    QStringList fields = QStringList(kFrameFields);
};

struct DateSpec {
    QStringList fields = QStringList(kDateFields);
    bool read = false;  // the date switch: a "datespec=" line was read
};

// One "smenuspec=" record with its "sitemspec=" pairs (command text, caption).
struct SubMenuSpec {
    QString number;  // as written; reads as 1 or more
    QString title;
    QList<QPair<QString, QString>> items;
};

struct ScreenSwitches {
    bool postShow = false;  // run the pre-list after the window is shown
    bool posOn = false;
    bool scrollOn = false;
    bool stayOnTop = false;
    bool dateOn = false;                 // show the time and date labels
    bool delWork = false;                // the SQL runner's work files may be deleted
    bool moveToggled = false;            // an odd number of "moveit=" lines toggled the move switch
    bool ignoreStartBackground = false;  // "iggall=": this reading only, never saved
};

struct ScreenSpec {
    WindowSpec window;
    bool windowRead = false;
    FrameSpec frame;     // the last "frmspec=" line
    int frameCount = 0;  // "frmspec=" lines read
    DateSpec date;

    std::array<QList<SpecRecord>, kObjectKindCount> objects;
    SpecRecord password = SpecRecord(kPasswordFields);
    bool passwordRead = false;

    QStringList commandTable;  // "cmdspec=" texts, trimmed, in file order
    QStringList preList;       // "prespec=" texts, trimmed
    QStringList postTable;     // "postspec=" texts, trimmed

    QStringList menuLines;          // every "menuspec=" and "itemspec=" line, key included
    QList<QStringList> popupMenus;  // per finished block: the "menuspec=" text, then its item texts
    QList<SubMenuSpec> subMenus;

    ScreenSwitches switches;

    QList<SpecRecord>& Objects(ObjectKind kind) { return objects[size_t(kind)]; }
    const QList<SpecRecord>& Objects(ObjectKind kind) const { return objects[size_t(kind)]; }
};

// Window height (field 7) or width (field 10) in twips: "screen" (any case, blanks ignored) stands
// for the display's size plus 300.
int WindowDimension(const QString& field, int displayTwips);

// A process with no pre-list entry, text box, image button, label or button is not a screen.
bool IsScreen(const ScreenSpec& spec);

}  // namespace kov
