// kovreckon: the memory calculator.
#include <QApplication>

#include "apps/kovreckon/KovreckonWindow.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/QtPlatform.h"

namespace {

const kov::setup::ProgramInfo kKovreckon = {
    "kovreckon",
    "",
    "The memory calculator.",
    "",
    kov::setup::kHome,
    "  0  closed normally\n"
    "  2  no display\n",
    kov::setup::Needs::Screen,
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovreckon, argc, argv)) return *answered;
    if (kov::setup::ChooseDisplay(kKovreckon.needs, false) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kKovreckon);

    QApplication app(argc, argv);
    kov::QtPlatform platform;
    kov::KovreckonWindow window(platform, kov::setup::ProgramFolder());
    platform.SetOwnerWindow(&window);
    window.show();
    return app.exec();
}
