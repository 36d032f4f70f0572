// kovreckon: the memory calculator.
#include "apps/kovreckon/KovreckonWindow.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/WindowProgram.h"

namespace {

constexpr kov::setup::ProgramInfo kKovreckon = kov::WindowProgramInfo(
    "kovreckon", "",
    "The memory calculator.");

}  // namespace

int main(int argc, char** argv) {
    // RunWindowProgram calls this factory with its Qt platform. The window comes back as an owning
    // pointer and gets the program folder for finding its help document.
    return kov::RunWindowProgram(kKovreckon, argc, argv, [](kov::QtPlatform& platform, const QStringList&) {
        return std::make_unique<kov::KovreckonWindow>(platform, kov::setup::ProgramFolder());
    });
}
