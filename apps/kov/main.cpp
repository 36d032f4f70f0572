// kov: the runtime that runs process files.
#include <QApplication>
#include <QCoreApplication>

#include "core/commands/CoreCommands.h"
#include "core/platform/BatchDialogs.h"
#include "core/runtime/CommandHelp.h"
#include "core/runtime/Lint.h"
#include "core/runtime/ProgramSetup.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "screen/IconNames.h"
#include "screen/ScreenCommands.h"
#include "screen/Designer.h"
#include "screen/ScreenGen.h"
#include "screen/icons/IconFolder.h"
#include "ui/QtPlatform.h"
#include "ui/RuntimeLoop.h"

namespace {

// The program's description for the shared setup; the --commands, --icons and --check options in
// its help text are answered in main, not by the setup. The exit-code text covers 1 for a first
// screen that cannot open or a --check error, and 2 for no display outside batch mode.
const kov::setup::ProgramInfo kKov = {
    "kov",
    "[--trace] [PROCESS-FILE] [ARGUMENTS]",
    "Runs a process file: shows its screens and runs their commands.",
    "  --trace      the same as KOV_TRACE=1\n"
    "  --commands [--markdown] [WORD]\n"
    "               the command reference: every command word's form and summary, or one word's\n"
    "  --icons FOLDER\n"
    "               writes every built-in icon as FOLDER/NAME.png and FOLDER/index.html\n"
    "               (exit 1 when the folder cannot be written)\n"
    "  --check FILE...\n"
    "               checks process (.prc, .mnu) and menu (.pop) files without opening them: one line\n"
    "               per finding, \"FILE:LINE: error|warning: message\"; exit 1 on any error\n",
    kov::setup::kHome | kov::setup::kTrace | kov::setup::kBatch | kov::setup::kAnswers,
    "  0  ended normally\n"
    "  1  the first screen could not be opened; with --check, an error was found\n"
    "  2  no display, and not in batch mode\n",
    kov::setup::Needs::ScreenOrBatch,
};

}  // namespace

int main(int argc, char** argv) {
    // Each option answer below runs in this order before any QApplication exists, and the first
    // that returns a value ends the program with it, so these work without a display.
    if (const auto answered = kov::setup::AnswerInformationOptions(kKov, argc, argv)) return *answered;
    // The command reference needs no display either: answered before any QApplication exists.
    if (const auto code = kov::RunCommandHelp(argc, argv)) return *code;
    if (const auto code = kov::screen::RunIconFolder(argc, argv)) return *code;
    // --check validates icon names with a case-insensitive comparison.
    if (const auto code = kov::RunCheckOption(argc, argv, kov::screen::IsIconNameIgnoringCase)) return *code;
    // Batch mode is known before the display is chosen: with no display and no batch mode,
    // MissingDisplay ends the program.
    const bool batch = kov::BatchDialogs::Enabled();
    if (kov::setup::ChooseDisplay(kKov.needs, batch) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kKov);

    kov::setup::KeepLargeBuffers();
    // The browser engine of web objects starts late, on the first one; it needs shared GL contexts
    // from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kov::BatchDialogs::SetProgramName(QStringLiteral("kov"));
    kov::screen::InstallDesigner(&kov::screen::MakeDesigner);
    // The command line is taken after QApplication has removed Qt's own options from argc and
    // argv.
    const QString commandLine = kov::TakeCommandLine(argc, argv);

    kov::RuntimePlatform platform;
    // The runtime is built on the platform, set up, and given the core commands before any screen
    // exists.
    kov::Runtime runtime(platform);
    kov::SetUpRuntime(runtime);
    kov::RegisterCoreCommands(runtime.dispatcher());

    // The screen needs the runtime, so it comes after it; its window becomes the platform's owner
    // window, and the runtime and the screen commands are pointed at it.
    kov::ScreenGen screen(runtime);
    screen.SetBatch(batch);
    platform.SetOwnerWindow(screen.Window());
    runtime.SetScreen(&screen);
    kov::RegisterScreenCommands(runtime.dispatcher(), screen);

    // The runtime loop runs the command line and its return value is the exit code.
    return kov::RunScreenRuntime(app, runtime, platform, commandLine);
}
