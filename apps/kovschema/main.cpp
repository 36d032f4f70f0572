// kovschema: defines a table in a data set, takes its first records and writes its browse screen.
#include <QCoreApplication>

#include "apps/kovschema/SchemaWindow.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/WindowProgram.h"

namespace {

constexpr kov::setup::ProgramInfo kKovschema = kov::WindowProgramInfo(
    "kovschema", "[PICTURE[,&HBBGGRR&]]",
    "Defines a new table in a data set, registers it in RecordSets, takes its first records and writes "
    "its browse/edit process.");

}  // namespace

int main(int argc, char** argv) {
    return kov::RunWindowProgram(kKovschema, argc, argv, [](kov::QtPlatform& platform, const QStringList& arguments) {
        return std::make_unique<kov::SchemaWindow>(platform, kov::setup::ProgramFolder(),
                                                   QCoreApplication::applicationDirPath(),
                                                   arguments.join(QLatin1Char(' ')));
    });
}
