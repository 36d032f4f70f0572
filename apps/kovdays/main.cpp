// kovdays: the month calendar that puts dates on the clipboard.
#include "apps/kovdays/CalendarWindow.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/WindowProgram.h"

namespace {

constexpr kov::setup::ProgramInfo kKovdays = kov::WindowProgramInfo(
    "kovdays", "",
    "A month calendar: a click on a day or on the month label puts that date on the clipboard.");

}  // namespace

int main(int argc, char** argv) {
    return kov::RunWindowProgram(kKovdays, argc, argv, [](kov::QtPlatform& platform, const QStringList&) {
        return std::make_unique<kov::CalendarWindow>(platform);
    });
}
