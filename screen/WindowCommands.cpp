// The window commands: caption, notice line, state, position, size, picture, transparency, the
// control box and its hidden twin buttons, function keys, the move switch, scrolling and the link box.
#include <QWidget>

#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"

namespace kov {

namespace {

using commands::HeadTail;

// funckey= n;commands: the command list of function key n (1 to 12).
void FunctionKey(ScreenGen& screen, const Command& command) {
    // The argument is lowercased before the split, so the stored command list is lowercase;
    // without a ';' nothing is stored.
    const auto [head, tail, found] = HeadTail(command.argument.toLower().trimmed(), QLatin1Char(';'));
    if (!found) return;
    const int n = ReadInteger(head);
    if (n < 1 || n > kFunctionKeys || tail.isEmpty()) return;
    // The key number indexes the table directly.
    screen.runtime().state().functionKeyTable[size_t(n)] = tail;
}

// "first;second" trimmed: the part before ";" and the part after it; false when the argument is empty.
bool ReadPair(const QString& argument, QString* first, QString* second) {
    const QString trimmed = argument.trimmed();
    // Any non-empty argument gives true, whether or not it holds a ';'.
    if (trimmed.isEmpty()) return false;
    const auto [head, tail, found] = HeadTail(trimmed, QLatin1Char(';'));
    *first = head.trimmed();
    *second = tail.trimmed();
    return true;
}

void WindowPicture(ScreenGen& screen, const Command& command) {
    QString name = command.argument.trimmed();
    if (name.isEmpty()) {
        // An empty argument opens a file chooser; cancelling leaves the picture as it was.
        name = dialogs::ChooseFileWithFilter(
            screen.runtime(), QStringLiteral("Graphic files|*.bmp;*.jpg;*.gif;*.wmf;|All files|*.*"), false);
        if (name.isEmpty()) return;
    }
    // A name with neither a drive nor a leading slash lies in the program folder.
    const bool absolute = name.indexOf(QLatin1Char(':')) >= 1 || name.startsWith(QLatin1Char('/')) ||
                          name.startsWith(QLatin1Char('\\'));
    if (!absolute) name = screen.runtime().ProgramFolder() + QLatin1Char('/') + name;
    screen.SetWindowPicture(name);
}

// The window is sized down and back, which redraws every object.
void RefreshWindow(ScreenGen& screen, const Command&) {
    Runtime& runtime = screen.runtime();
    // Pixels become twips held to the 16-bit range. Example: 800 pixels at 15 twips a pixel give
    // 12000.
    const auto twips16 = [](int pixels) { return std::clamp(screen::ToTwips(pixels), -32768, 32767); };
    const int height = twips16(screen.Window()->height());
    const int width = twips16(screen.Window()->width());
    // Both sizes go through RunItem as winsize= commands, height before width, the order
    // SizeWindow reads them.
    runtime.RunItem(QStringLiteral("winsize=100;100"));
    runtime.RunItem(QStringLiteral("winsize=%1;%2").arg(height).arg(width));
}

void SetCaption(ScreenGen& screen, const Command& command) {
    screen.Window()->setWindowTitle(command.argument.trimmed());
}

void SetNotice(ScreenGen& screen, const Command& command) {
    screen.SetNotice(command.argument);
}

void SetTransparency(ScreenGen& screen, const Command& command) {
    const int n = ReadInteger(command.argument.trimmed());
    // 0, a negative number or anything above 255 gives 255.
    screen.SetTransparency(n < 1 || n > 255 ? 255 : n);
}

void PressStayOnTop(ScreenGen& screen, const Command&) {
    screen.PressStayOnTop();
}

void PressTips(ScreenGen& screen, const Command&) {
    screen.PressTips();
}

void GoToTray(ScreenGen& screen, const Command&) {
    // The title shows the current procedure before the window goes to the tray.
    screen.Window()->setWindowTitle(screen.runtime().state().Var(Variable::CurrentProc));
    screen.PressTray();
}

void ToggleControlBox(ScreenGen& screen, const Command&) {
    screen.ToggleControlBox();
}

void SaveScreen(ScreenGen& screen, const Command&) {
    screen.PressSave();
}

void ToggleMoving(ScreenGen& screen, const Command&) {
    // InnerPicture's mouse move reads this switch; while it is off, dragging the inner picture
    // does not move the window.
    screen.windowState().moveSwitch = !screen.windowState().moveSwitch;
}

void ScrollOn(ScreenGen& screen, const Command&) {
    screen.SetScrolling(true);
}
void ScrollOff(ScreenGen& screen, const Command&) {
    screen.SetScrolling(false);
}
void VerticalScrollOn(ScreenGen& screen, const Command&) {
    screen.SetVerticalScrolling(true);
}
void VerticalScrollOff(ScreenGen& screen, const Command&) {
    screen.SetVerticalScrolling(false);
}
void HorizontalScrollOn(ScreenGen& screen, const Command&) {
    screen.SetHorizontalScrolling(true);
}
void HorizontalScrollOff(ScreenGen& screen, const Command&) {
    screen.SetHorizontalScrolling(false);
}

void Minimise(ScreenGen& screen, const Command&) {
    screen.MinimiseWindow();
}
void Maximise(ScreenGen& screen, const Command&) {
    screen.MaximiseWindow();
}
void Normal(ScreenGen& screen, const Command&) {
    screen.NormalWindow();
}

void MoveWindow(ScreenGen& screen, const Command& command) {
    QString left, top;
    // An empty part keeps that coordinate, since MoveWindow skips empty text.
    if (ReadPair(command.argument, &left, &top)) screen.MoveWindow(left, top);
}

void SizeWindow(ScreenGen& screen, const Command& command) {
    QString height, width;
    // An empty or negative part keeps the current size in that direction.
    if (ReadPair(command.argument, &height, &width)) screen.SizeWindow(height, width);
}

void ToggleWindowVisible(ScreenGen& screen, const Command&) {
    screen.Window()->setVisible(!screen.Window()->isVisible());
    screen.platform().Sleep(100);
}

void SendToLink(ScreenGen& screen, const Command& command) {
    // The trimmed text is stored as it is; LinkText returns it unchanged.
    screen.SetLinkText(command.argument.trimmed());
}

// Each command prefix maps to its handler; savescreen= and saveprocess= share SaveScreen.
constexpr ScreenCommandEntry kWindowCommands[] = {
    {"caption=", SetCaption},
    {"cpyrit=", SetNotice},
    {"wintrans=", SetTransparency},
    {"stayontop=", PressStayOnTop},
    {"tips=", PressTips},
    {"tray=", GoToTray},
    {"ctrlbox=", ToggleControlBox},
    {"savescreen=", SaveScreen},
    {"saveprocess=", SaveScreen},
    {"moveit=", ToggleMoving},
    {"scrollon=", ScrollOn},
    {"scrolloff=", ScrollOff},
    {"vscrollon=", VerticalScrollOn},
    {"vscrolloff=", VerticalScrollOff},
    {"hscrollon=", HorizontalScrollOn},
    {"hscrolloff=", HorizontalScrollOff},
    {"winmin=", Minimise},
    {"winmax=", Maximise},
    {"winnorm=", Normal},
    {"winmove=", MoveWindow},
    {"winsize=", SizeWindow},
    {"winfresh=", RefreshWindow},
    {"winvis=", ToggleWindowVisible},
    {"winimg=", WindowPicture},
    {"protosend=", SendToLink},
    {"funckey=", FunctionKey},
};

}  // namespace

std::span<const ScreenCommandEntry> WindowCommands() {
    // The span views the static table, so it stays valid for the whole run.
    return kWindowCommands;
}

}  // namespace kov
