#include "ui/RuntimeLoop.h"

#include <QApplication>
#include <QTimer>

#include "core/data/SqlRunner.h"
#include "core/runtime/ProgramSetup.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "ui/X11Names.h"

namespace kov {

QString TakeCommandLine(int argc, char** argv) {
    Trace::InitFromEnvironment();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--trace"))
            Trace::SetOn(true);
        else
            arguments << argument;
    }
    return arguments.join(QLatin1Char(' '));
}

void SetUpRuntime(Runtime& runtime) {
    runtime.SetExecutableFolder(QCoreApplication::applicationDirPath());
    runtime.SetProgramFolder(setup::ProgramFolder());
    InstallSqlRunner(runtime);
}

int RunScreenRuntime(QApplication& app, Runtime& runtime, RuntimePlatform& platform,
                     const QString& commandLine) {
    x11::KeepWindowNames(app);
    switch (StartRuntime(runtime, commandLine)) {
        case StartResult::Ended:
            return 0;
        case StartResult::Failed:
            return 1;
        case StartResult::Running:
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

}  // namespace kov
