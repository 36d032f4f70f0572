// kovquery: runs one ".xql" query file through the SQLite shell into a text file beside it.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "apps/kovquery/QueryFile.h"
#include "core/data/QueryFile.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Files.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/ProgramApplication.h"
#include "ui/QtPlatform.h"

namespace {

// The exit-code text here must stay in step with the kovquery ExitCode values, because main
// returns those values as the process status.
const kov::setup::ProgramInfo kKovquery = {
    "kovquery",
    "QUERY-FILE",
    "Runs one .xql query file through the SQLite shell into a text file beside it.",
    "",
    kov::setup::kHome,
    "  0  the query ran\n"
    "  1  the query file was not found\n"
    "  2  the SQLite shell could not be started\n"
    "  3  the query was cut off\n"
    "  4  the query file could not be read\n",
    kov::setup::Needs::ScreenOptional,
};

}  // namespace

int main(int argc, char** argv) {
    // When the setup answers an information option, its code ends the program before any
    // application or platform is made.
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovquery, argc, argv)) return *answered;

    // Dialogs need a display; without one the headless platform answers them.
    kov::ProgramApplication program = kov::MakeProgramApplication(kKovquery.needs, false, argc, argv);
    std::unique_ptr<kov::SystemPlatform>& platform = program.platform;
    const QString programFolder = kov::setup::ProgramFolder();

    // The whole command line is the path.
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    // Words are rejoined with single blanks, so an unquoted path with spaces comes back whole: my
    // query.xql split into two words becomes "my query.xql". Runs of blanks inside the path
    // collapse to one.
    const QString commandLine = words.join(QLatin1Char(' '));

    const QString title = QStringLiteral("kovquery");
    // An empty line or a lone "?" shows the information box instead of running, and counts as
    // success.
    if (commandLine.trimmed().isEmpty() || commandLine.trimmed() == QLatin1String("?")) {
        platform->AboutBox(kov::kovquery::InformationText(), title);
        return kov::kovquery::kDone;
    }
    const QString queryFile = kov::LocateFileIn(programFolder, commandLine);
    // An empty result from LocateFileIn means no file was found.
    if (queryFile.isEmpty()) {
        platform->MessageBox(
            QLatin1String("The xql file ") + commandLine + QLatin1String(" cannot be found. Rerun"), title,
            kov::MessageButtons::Ok, kov::MessageIcon::None);
        return kov::kovquery::kNotFound;
    }
    QString failure;
    // The runner's integer result is read straight as an ExitCode, so the runner's codes and this
    // enum must share values.
    const auto code =
        kov::kovquery::ExitCode(kov::queryfile::RunQueryFile(queryFile, programFolder, *platform, {}, &failure));
    // A cut-off run is reported only on standard error, without a dialog.
    if (code == kov::kovquery::kCutOff)
        std::fprintf(stderr, "kovquery: %s: %s; no result was written\n", qPrintable(queryFile), qPrintable(failure));
    if (code == kov::kovquery::kUnreadable) {
        platform->MessageBox(
            QLatin1String("The xql file ") + queryFile + QLatin1String(" could not be read."), title,
            kov::MessageButtons::Ok, kov::MessageIcon::Error);
    }
    return code;
}
