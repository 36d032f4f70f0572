#pragma once
// What a runtime with a screen (kov, kovlite) does once its screen is wired: start on the command
// line, then run the event loop while the screen is up.

#include <QString>

#include "ui/QtPlatform.h"

class QApplication;

namespace kov {

class Runtime;

// Remembers an end asked for before the event loop runs (a quit= in the pre-list), which
// QCoreApplication::exit alone would lose.
class RuntimePlatform : public QtPlatform {
public:
    void Exit(int code) override {
        exitCode = code;
        QtPlatform::Exit(code);
    }
    int exitCode = -1;
};

// Tracing from the environment or a --trace argument; what is left of the arguments (as Qt left
// them) is the command line, as one text.
QString TakeCommandLine(int argc, char** argv);
// The folders and the SQL runner every runtime starts with.
void SetUpRuntime(Runtime& runtime);

// The program's exit code: 0 when the start ended it, 1 when the start failed, the code quit= or the
// event loop ended with otherwise. Leaves runtime and platform without their screen and window.
int RunScreenRuntime(QApplication& app, Runtime& runtime, RuntimePlatform& platform,
                     const QString& commandLine);

}  // namespace kov
