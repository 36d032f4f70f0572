// kovschema: defines a table in a data set, takes its first records and writes its browse screen.
#include <QApplication>
#include <QTimer>

#include "apps/kovschema/SchemaWindow.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/QtPlatform.h"

namespace {

const kov::setup::ProgramInfo kKovschema = {
    "kovschema",
    "[PICTURE[,&HBBGGRR&]]",
    "Defines a new table in a data set, registers it in RecordSets, takes its first records and writes "
    "its browse/edit process.",
    "",
    kov::setup::kHome,
    "  0  closed normally\n"
    "  2  no display\n",
    kov::setup::Needs::Screen,
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovschema, argc, argv)) return *answered;
    if (kov::setup::ChooseDisplay(kKovschema.needs, false) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kKovschema);

    QApplication app(argc, argv);
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    kov::QtPlatform platform;
    kov::SchemaWindow window(platform, kov::setup::ProgramFolder(), QCoreApplication::applicationDirPath(),
                             words.join(QLatin1Char(' ')));
    platform.SetOwnerWindow(&window);
    window.show();
    if (qEnvironmentVariableIsSet("KOV_EXIT_WHEN_SHOWN")) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
