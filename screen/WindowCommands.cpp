// The window commands: caption, notice line, state, position, size, picture, transparency, the
// control box and its hidden twin buttons, function keys, the move switch, scrolling and the link box.
#include <QWidget>

#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"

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

// "first;second" trimmed: the part before ";" and the part after it; false when the argument is empty.
bool ReadPair(const QString& argument, QString* first, QString* second) {
    const QString trimmed = argument.trimmed();
    if (trimmed.isEmpty()) return false;
    const qsizetype semicolon = trimmed.indexOf(QLatin1Char(';'));
    *first = (semicolon < 0 ? trimmed : trimmed.left(semicolon)).trimmed();
    *second = semicolon < 0 ? QString() : trimmed.mid(semicolon + 1).trimmed();
    return true;
}

void WindowPicture(ScreenGen& screen, const Command& command) {
    QString name = command.argument.trimmed();
    if (name.isEmpty()) {
        name = screen.platform().OpenFileDialog(
            QStringLiteral("Open"), QStringLiteral("Graphic files|*.bmp;*.jpg;*.gif;*.wmf;|All files|*.*"),
            screen.runtime().ProgramFolder());
        if (name.isEmpty()) return;
    }
    // A name with neither a drive nor a leading slash lies in the program folder.
    const bool absolute = name.indexOf(QLatin1Char(':')) >= 1 || name.startsWith(QLatin1Char('/')) ||
                          name.startsWith(QLatin1Char('\\'));
    if (!absolute) name = screen.runtime().ProgramFolder() + QLatin1Char('/') + name;
    screen.SetWindowPicture(name);
}

// The window is sized down and back, which redraws every object.
void RefreshWindow(Runtime& runtime, ScreenGen& screen) {
    const auto twips16 = [](int pixels) { return std::clamp(screen::ToTwips(pixels), -32768, 32767); };
    const int height = twips16(screen.Window()->height());
    const int width = twips16(screen.Window()->width());
    runtime.RunItem(QStringLiteral("winsize=100;100"));
    runtime.RunItem(QStringLiteral("winsize=%1;%2").arg(height).arg(width));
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
    on("vscrollon=", [](ScreenGen& g, const Command&) { g.SetVerticalScrolling(true); });
    on("vscrolloff=", [](ScreenGen& g, const Command&) { g.SetVerticalScrolling(false); });
    on("hscrollon=", [](ScreenGen& g, const Command&) { g.SetHorizontalScrolling(true); });
    on("hscrolloff=", [](ScreenGen& g, const Command&) { g.SetHorizontalScrolling(false); });
    on("winmin=", [](ScreenGen& g, const Command&) { g.MinimiseWindow(); });
    on("winmax=", [](ScreenGen& g, const Command&) { g.MaximiseWindow(); });
    on("winnorm=", [](ScreenGen& g, const Command&) { g.NormalWindow(); });
    on("winmove=", [](ScreenGen& g, const Command& c) {
        QString left, top;
        if (ReadPair(c.argument, &left, &top)) g.MoveWindow(left, top);
    });
    on("winsize=", [](ScreenGen& g, const Command& c) {
        QString height, width;
        if (ReadPair(c.argument, &height, &width)) g.SizeWindow(height, width);
    });
    on("winfresh=", [](ScreenGen& g, const Command&) { RefreshWindow(g.runtime(), g); });
    on("winvis=", [](ScreenGen& g, const Command&) {
        g.Window()->setVisible(!g.Window()->isVisible());
        g.platform().Sleep(100);
    });
    on("winimg=", WindowPicture);
    on("protosend=", [](ScreenGen& g, const Command& c) { g.SetLinkText(c.argument.trimmed()); });
    dispatcher.RegisterCommand(QStringLiteral("funckey="), FunctionKey);
}

}  // namespace kov
