#include "ui/RuntimeLoop.h"

#include <QApplication>
#include <QTimer>

#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"

namespace kov {

int RunScreenRuntime(QApplication& app, Runtime& runtime, RuntimePlatform& platform,
                     const QString& commandLine) {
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
