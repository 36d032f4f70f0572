// kovdays: the month calendar that puts dates on the clipboard.
#include <QApplication>
#include <QTimer>

#include "apps/kovdays/CalendarWindow.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/QtPlatform.h"

namespace {

const kov::setup::ProgramInfo kKovdays = {
    "kovdays",
    "",
    "A month calendar: a click on a day or on the month label puts that date on the clipboard.",
    "",
    kov::setup::kHome,
    "  0  closed normally\n"
    "  2  no display\n",
    kov::setup::Needs::Screen,
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovdays, argc, argv)) return *answered;
    if (kov::setup::ChooseDisplay(kKovdays.needs, false) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kKovdays);

    QApplication app(argc, argv);
    kov::QtPlatform platform;
    kov::CalendarWindow window(platform);
    platform.SetOwnerWindow(&window);
    window.show();
    if (qEnvironmentVariableIsSet("KOV_EXIT_WHEN_SHOWN")) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
