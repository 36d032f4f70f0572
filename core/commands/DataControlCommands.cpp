/*
 * datctrl= reads a control number and an action word, calls the matching datacontrol routine and
 * then repaints the screen. Three further commands each flip one mode flag held in the runtime
 * state. The table at the end registers all four words.
 */
#include "core/commands/DataControlCommands.h"

#include "core/commands/CommandArguments.h"
#include "core/data/DataControl.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using namespace datacontrol;

// datctrl=n;action[;m]. An unknown action only repaints; view and grid do not repaint.
void DriveDataControl(Runtime& runtime, const Command& command) {
    const QString& argument = command.argument;
    // The number is read from the start of the whole argument, so "2;next" names control 2. A
    // number below 1 or above the control count does nothing.
    const int n = ReadInteger(argument);
    if (n < 1 || n > DataControlCount(runtime)) return;
    const commands::HeadTailParts parts = commands::HeadTail(argument, QLatin1Char(';'));
    if (!parts.found) return;
    // The action is lower-cased and trimmed of blanks only. An optional third field after another
    // ';' is read as m and cut off, so "2;dbfind;7" gives action dbfind and m 7.
    QString action = commands::TrimBlanks(parts.tail.toLower());
    int m = 0;
    const qsizetype semicolon = action.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) {
        m = ReadInteger(action.mid(semicolon + 1));
        action.truncate(semicolon);
    }

    // view and grid return before the repaint.
    if (action == QLatin1String("view") || action == QLatin1String("grid")) {
        ViewInGrid(runtime, n, m);
        return;
    }
    if (action == QLatin1String("first") || action == QLatin1String("last")) {
        aGetFirstLast(runtime, n, action == QLatin1String("last"));
    } else if (action == QLatin1String("next") || action == QLatin1String("prior")) {
        StepRecord(runtime, n, action == QLatin1String("next"));
    } else if (action == QLatin1String("dbfind")) {
        aDoGetRSID(runtime, n, m);
    } else if (action == QLatin1String("add")) {
        aDoAdd(runtime, n);
    } else if (action == QLatin1String("update")) {
        DoUpdate(runtime, n);
    } else if (action == QLatin1String("delete")) {
        DoDelete(runtime, n);
    }
    // Every other action reaches this repaint, unknown ones included.
    runtime.screen().Repaint();
}

void ToggleArchive(Runtime& runtime, const Command&) {
    // The argument is ignored; each call inverts the flag, so a second call restores it.
    runtime.state().archiveMode = !runtime.state().archiveMode;
}

void ToggleNoDuplicates(Runtime& runtime, const Command&) {
    runtime.state().noDuplicatesMode = !runtime.state().noDuplicatesMode;
}

void ToggleKeyColumn(Runtime& runtime, const Command&) {
    runtime.state().keyColumnMode = !runtime.state().keyColumnMode;
}

constexpr CommandEntry kDataControlCommands[] = {
    {"datctrl=", DriveDataControl},
    {"archive=", ToggleArchive},
    {"nodupes=", ToggleNoDuplicates},
    {"iskov=", ToggleKeyColumn},
};

}  // namespace

void RegisterDataControlCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kDataControlCommands);
}

}  // namespace kov
