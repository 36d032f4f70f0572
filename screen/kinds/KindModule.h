#pragma once
// What one kind of object brings to the screen: its widget, how its record is applied field by field,
// what its events do beyond the fields of the kind table, and its command family.

#include <QString>
#include <span>

#include "core/process/KindTable.h"
#include "screen/ScreenCommands.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

class EventRouter;

struct KindModule {
    ObjectKind kind;
    // Builds the control of object n (0 is the hidden template) inside parent.
    QWidget* (*make)(ScreenGen& screen, int n, QWidget* parent) = nullptr;
    // Applies the stored record to the control.
    void (*apply)(ScreenGen& screen, int n) = nullptr;
    // After a new object's record has been applied the first time.
    void (*created)(ScreenGen& screen, int n) = nullptr;
    // Once the screen has been filled, for each of its objects of the kind (a web object's first page).
    void (*filled)(ScreenGen& screen, int n) = nullptr;
    // Events the table's fields do not cover; a null entry leaves the event to the table
    // (EventRouter::TableRelease and friends). Called only while commands are unlocked.
    void (*press)(EventRouter& router, int n, QMouseEvent* event) = nullptr;
    void (*release)(EventRouter& router, int n, QMouseEvent* event) = nullptr;
    void (*doubleClick)(EventRouter& router, int n) = nullptr;
    bool (*keyPress)(EventRouter& router, int n, QKeyEvent* event) = nullptr;
    void (*keyRelease)(EventRouter& router, int n) = nullptr;
    void (*changed)(EventRouter& router, int n) = nullptr;
    // The kind's command family.
    std::span<const ScreenCommandEntry> commands;
    // The dispatcher family whose prefix names the kind's commands ("grid", "view"): every command
    // of the family is looked up in the table above, and one not there does nothing.
    Family family = Family::Count_;
};

// The module of a kind this screen builds; nullptr for the others.
const KindModule* ModuleOf(ObjectKind kind);
// Every module, in the order their templates are made.
std::span<const KindModule* const> Modules();
// A program that builds fewer kinds (kovlite) names its modules, in build order, before its screen
// exists; the list must outlive every screen. An empty list gives back every module.
void SelectModules(std::span<const KindModule* const> modules);

// The modules, one per file under screen/kinds.
extern const KindModule kButtonModule;
extern const KindModule kLabelModule;
extern const KindModule kTextBoxModule;
extern const KindModule kImageButtonModule;
extern const KindModule kComboBoxModule;
extern const KindModule kPasswordBoxModule;
extern const KindModule kGridModule;
extern const KindModule kTreeModule;
extern const KindModule kListBoxModule;
extern const KindModule kPictureModule;
extern const KindModule kCheckModule;
extern const KindModule kOptionModule;
extern const KindModule kSliderModule;
extern const KindModule kWebModule;

// The text a text box, password box or combo box holds, line breaks as CR LF; empty for others.
QString ObjectTextOf(const QWidget* object);
void SetObjectText(QWidget* object, const QString& text);
// Adds the items to a combo box as adding them one after another at position would (-1 or past the
// end: at the end), keeping the text shown.
void AddComboItems(QWidget* combo, const QStringList& items, int position);
// Fills grid n (past the last: the last) from result text: comma-separated columns under a title
// line. The grid becomes the current one.
void FillGridFromText(ScreenGen& screen, int grid, const QString& text);
// The same from a file (relative names in the program folder); a missing file changes nothing.
void FillGridFromFile(ScreenGen& screen, int grid, const QString& name);
// Adds the nodes of a node file ("node=parent,key,caption,image,expanded image") to the current tree.
void LoadTreeFile(ScreenGen& screen, const QString& name);
// The data set's tables and their columns as nodes of the current tree; the node lines are left in
// the SQL runner's output file.
void BuildTreeFromDataSet(ScreenGen& screen, const QString& dataSet);

}  // namespace kov::screen
