#include "ui/WindowProgram.h"

#include <QApplication>
#include <QTimer>

#include "ui/QtPlatform.h"

namespace kov {

int RunWindowProgram(const setup::ProgramInfo& info, int& argc, char** argv, const MakeProgramWindow& makeWindow) {
    if (const auto answered = setup::AnswerInformationOptions(info, argc, argv)) return *answered;
    if (setup::ChooseDisplay(info.needs, false) == setup::Display::Missing) return setup::MissingDisplay(info);

    QApplication app(argc, argv);
    QtPlatform platform;
    const std::unique_ptr<QWidget> window = makeWindow(platform, QCoreApplication::arguments().mid(1));
    platform.SetOwnerWindow(window.get());
    window->show();
    if (qEnvironmentVariableIsSet("KOV_EXIT_WHEN_SHOWN")) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    const int status = app.exec();
    platform.SetOwnerWindow(nullptr);
    return status;
}

}  // namespace kov
