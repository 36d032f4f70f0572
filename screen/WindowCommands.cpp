// The window commands that work the screen's own furniture: caption, notice line, transparency, the
// control box and its hidden twin buttons, function keys, the move switch and scrolling.
#include <QWidget>

#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"

namespace kov {

namespace {

void FunctionKey(Runtime& runtime, const Command& command) {
    const QString argument = command.argument.toLower().trimmed();
    const qsizetype semicolon = argument.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return;
    const int n = ReadInteger(argument.left(semicolon));
    const QString commands = argument.mid(semicolon + 1);
    if (n < 1 || n > kFunctionKeys || commands.isEmpty()) return;
    runtime.state().functionKeyTable[size_t(n)] = commands;
}

}  // namespace

void RegisterWindowCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    ScreenGen* s = &screen;
    const auto on = [&dispatcher, s](const char* word, void (*action)(ScreenGen&, const Command&)) {
        dispatcher.RegisterCommand(QLatin1String(word),
                                   [s, action](Runtime&, const Command& command) { action(*s, command); });
    };
    on("caption=", [](ScreenGen& g, const Command& c) { g.Window()->setWindowTitle(c.argument.trimmed()); });
    on("cpyrit=", [](ScreenGen& g, const Command& c) { g.SetNotice(c.argument); });
    on("wintrans=", [](ScreenGen& g, const Command& c) {
        const int n = ReadInteger(c.argument.trimmed());
        g.SetTransparency(n < 1 || n > 255 ? 255 : n);
    });
    on("stayontop=", [](ScreenGen& g, const Command&) { g.PressStayOnTop(); });
    on("tips=", [](ScreenGen& g, const Command&) { g.PressTips(); });
    on("tray=", [](ScreenGen& g, const Command&) {
        g.Window()->setWindowTitle(g.runtime().state().Var(Variable::CurrentProc));
        g.PressTray();
    });
    on("ctrlbox=", [](ScreenGen& g, const Command&) { g.ToggleControlBox(); });
    on("savescreen=", [](ScreenGen& g, const Command&) { g.PressSave(); });
    on("saveprocess=", [](ScreenGen& g, const Command&) { g.PressSave(); });
    on("moveit=", [](ScreenGen& g, const Command&) { g.moveSwitch = !g.moveSwitch; });
    on("scrollon=", [](ScreenGen& g, const Command&) { g.SetScrolling(true); });
    on("scrolloff=", [](ScreenGen& g, const Command&) { g.SetScrolling(false); });
    dispatcher.RegisterCommand(QStringLiteral("funckey="), FunctionKey);
}

}  // namespace kov
