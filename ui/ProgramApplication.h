#pragma once
// The application object and platform of a program whose windows are optional (kovquery, kovprint,
// kovimport, email): widgets and the Qt platform on a display, else the core application and the
// headless platform, which answers dialogs without showing them.

#include <QCoreApplication>
#include <memory>

#include "core/platform/SystemPlatform.h"
#include "core/runtime/ProgramSetup.h"

namespace kov {

struct ProgramApplication {
    bool display = false;
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<SystemPlatform> platform;
};

// argc is kept by the application object: pass main's own.
ProgramApplication MakeProgramApplication(setup::Needs needs, bool batch, int& argc, char** argv);

}  // namespace kov
