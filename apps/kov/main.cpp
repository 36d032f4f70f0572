// kov: the runtime that runs process files.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "core/commands/CoreCommands.h"
#include "core/platform/BatchDialogs.h"
#include "core/runtime/CommandHelp.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "ui/QtPlatform.h"
#include "ui/WineFonts.h"

namespace {

// Remembers an end asked for before the event loop runs (a quit= in the pre-list), which
// QCoreApplication::exit alone would lose.
class KovPlatform : public kov::QtPlatform {
public:
    void Exit(int code) override {
        exitCode = code;
        QtPlatform::Exit(code);
    }
    int exitCode = -1;
};

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // The command reference needs no display: answered before any QApplication exists.
    if (const auto code = kov::RunCommandHelp(argc, argv)) return *code;
    const bool batch = kov::BatchDialogs::Enabled();
    if (!HasDisplay()) {
        if (batch) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            std::fputs(
                "kov: no display to show screens on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                "set KOV_BATCH=1 to run without one\n",
                stderr);
            return 2;
        }
    }

    QApplication app(argc, argv);
    kov::BatchDialogs::SetProgramName(QStringLiteral("kov"));
    kov::Trace::InitFromEnvironment();

    // What Qt left of the arguments is the command line, as one text.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--trace"))
            kov::Trace::SetOn(true);
        else
            arguments << argument;
    }

    kov::AddWineFonts();
    KovPlatform platform;
    kov::Runtime runtime(platform);
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString home = qEnvironmentVariable("KOV_HOME");
    runtime.SetExecutableFolder(executableFolder);
    runtime.SetProgramFolder(home.isEmpty() ? executableFolder : home);
    kov::RegisterCoreCommands(runtime.dispatcher());

    kov::ScreenGen screen(runtime);
    screen.SetBatch(batch);
    platform.SetOwnerWindow(screen.Window());
    runtime.SetScreen(&screen);
    kov::RegisterScreenCommands(runtime.dispatcher(), screen);

    switch (kov::StartRuntime(runtime, arguments.join(QLatin1Char(' ')))) {
        case kov::StartResult::Ended:
            return 0;
        case kov::StartResult::Failed:
            return 1;
        case kov::StartResult::Running:
            break;
    }
    if (platform.exitCode >= 0) {
        runtime.SetScreen(nullptr);
        platform.SetOwnerWindow(nullptr);
        return platform.exitCode;
    }
    // For start-up measurements: end as soon as the first screen has been shown.
    if (qEnvironmentVariableIsSet("KOV_EXIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    const int code = app.exec();
    platform.SetOwnerWindow(nullptr);
    runtime.SetScreen(nullptr);
    return code;
}
