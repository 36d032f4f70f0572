// kovlite: the smaller runtime: the same process files on a screen of the simple kinds.
#include <QApplication>
#include <QCoreApplication>

#include "apps/kovlite/LiteRuntime.h"
#include "core/platform/BatchDialogs.h"
#include "core/runtime/ProgramSetup.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "ui/QtPlatform.h"
#include "ui/RuntimeLoop.h"

namespace {

const kov::setup::ProgramInfo kKovlite = {
    "kovlite",
    "[--trace] [PROCESS-FILE] [ARGUMENTS]",
    "Runs a process file on a screen of buttons, labels, text boxes, images, combo boxes, the password\n"
    "box and data controls; process and menu files it starts run in kov.",
    "  --trace      the same as KOV_TRACE=1\n",
    kov::setup::kHome | kov::setup::kTrace | kov::setup::kBatch | kov::setup::kAnswers,
    "  0  ended normally\n"
    "  1  the first screen could not be opened\n"
    "  2  no display, and not in batch mode\n",
    kov::setup::Needs::ScreenOrBatch,
};

}  // namespace

int main(int argc, char** argv) {
    // An information option is answered before the display is checked.
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovlite, argc, argv)) return *answered;
    const bool batch = kov::BatchDialogs::Enabled();
    // With no display, and outside batch mode, the program ends here with the missing-display
    // status.
    if (kov::setup::ChooseDisplay(kKovlite.needs, batch) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kKovlite);

    // This runs before the application is created.
    kov::setup::KeepLargeBuffers();
    QApplication app(argc, argv);
    kov::BatchDialogs::SetProgramName(QStringLiteral("kovlite"));
    const QString commandLine = kov::TakeCommandLine(argc, argv);

    kov::RuntimePlatform platform;
    kov::Runtime runtime(platform);
    kov::SetUpRuntime(runtime);
    // PrepareRuntime has to come after SetUpRuntime and before the screen exists, because the
    // screen builds only the kinds it selects.
    kov::lite::PrepareRuntime(runtime);

    kov::lite::LiteScreen screen(runtime);
    screen.SetBatch(batch);
    platform.SetOwnerWindow(screen.Window());
    runtime.SetScreen(&screen);
    // Commands are registered only after the screen is attached, because they are bound to this
    // screen.
    kov::lite::RegisterCommands(runtime, screen);

    return kov::RunScreenRuntime(app, runtime, platform, commandLine);
}
