#include "ui/ProgramApplication.h"

#include <QApplication>

#include "ui/QtPlatform.h"

namespace kov {

ProgramApplication MakeProgramApplication(setup::Needs needs, bool batch, int& argc, char** argv) {
    ProgramApplication program;
    program.display = setup::ChooseDisplay(needs, batch) == setup::Display::Screen;
    if (program.display) {
        program.app = std::make_unique<QApplication>(argc, argv);
        program.platform = std::make_unique<QtPlatform>();
    } else {
        program.app = std::make_unique<QCoreApplication>(argc, argv);
        program.platform = std::make_unique<SystemPlatform>();
    }
    return program;
}

}  // namespace kov
