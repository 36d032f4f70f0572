#pragma once
// The start of a program that is one window (kovdays, kovreckon, kovschema): --help and --version,
// a display or exit status 2, the application object, the Qt platform owning the window, and the
// event loop. Under KOV_EXIT_WHEN_SHOWN the program ends once the window is shown (start-up
// benchmarks).

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/runtime/ProgramSetup.h"
#include "ui/QtPlatform.h"

namespace kov {

// The exit codes such a program has.
inline constexpr const char* kWindowExitCodes =
    "  0  closed normally\n"
    "  2  no display\n";

// Such a program's description: no options of its own, KOV_HOME, those exit codes, a screen.
constexpr setup::ProgramInfo WindowProgramInfo(const char* name, const char* arguments, const char* purpose) {
    return {name, arguments, purpose, "", setup::kHome, kWindowExitCodes, setup::Needs::Screen};
}

// arguments: the command line after the program's name.
using MakeProgramWindow = std::function<std::unique_ptr<QWidget>(QtPlatform& platform, const QStringList& arguments)>;

// argc is kept by the application object: pass main's own.
int RunWindowProgram(const setup::ProgramInfo& info, int& argc, char** argv, const MakeProgramWindow& makeWindow);

}  // namespace kov
