// kov: the runtime that runs process files.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "apps/kov/PlaceholderScreen.h"
#include "core/commands/CoreCommands.h"
#include "core/platform/BatchDialogs.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "ui/QtPlatform.h"
#include "ui/WineFonts.h"

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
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
    kov::QtPlatform platform;
    kov::Runtime runtime(platform);
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString home = qEnvironmentVariable("KOV_HOME");
    runtime.SetExecutableFolder(executableFolder);
    runtime.SetProgramFolder(home.isEmpty() ? executableFolder : home);
    kov::RegisterCoreCommands(runtime.dispatcher());

    kov::PlaceholderScreen screen(runtime, platform, batch);
    runtime.SetScreen(&screen);

    switch (kov::StartRuntime(runtime, arguments.join(QLatin1Char(' ')))) {
        case kov::StartResult::Ended:
            return 0;
        case kov::StartResult::Failed:
            return 1;
        case kov::StartResult::Running:
            break;
    }
    const int code = app.exec();
    runtime.SetScreen(nullptr);
    return code;
}
