// kovprint: prints the columnar reports of the .rpt files on its command line into text files.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "apps/kovprint/PrintRun.h"
#include "core/platform/BatchDialogs.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Files.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/ProgramApplication.h"
#include "ui/QtPlatform.h"

namespace {

// Usage, summary, flags and exit codes for the shared setup code. The screen is optional.
const kov::setup::ProgramInfo kKovprint = {
    "kovprint",
    "[REPORT-FILE...]",
    "Prints the columnar reports of .rpt files into text files; \"?\" shows what it does.",
    "",
    kov::setup::kHome | kov::setup::kBatch,
    "  0  every report was printed whole\n"
    "  1  a report file was not found (the reports after it were not printed)\n"
    "  2  a report was printed without all its data, or could not be written\n",
    kov::setup::Needs::ScreenOptional,
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovprint, argc, argv)) return *answered;

    const bool batch = kov::BatchDialogs::Enabled();
    kov::ProgramApplication program = kov::MakeProgramApplication(kKovprint.needs, batch, argc, argv);
    std::unique_ptr<kov::SystemPlatform>& platform = program.platform;
    const QString programFolder = kov::setup::ProgramFolder();

    QStringList arguments = QCoreApplication::arguments();
    // The program's own path is dropped. Any remaining argument may hold several report names.
    arguments.removeFirst();
    int code = kov::kovprint::kDone;
    kov::kovprint::RunFiles files;
    for (const QString& name : kov::kovprint::ReportNames(arguments, programFolder)) {
        // A name holding "?" anywhere shows the information box, and the loop goes on with the
        // next name.
        if (name.contains(QLatin1Char('?'))) {
            platform->AboutBox(kov::kovprint::InformationText(), QStringLiteral("kovprint"));
            continue;
        }
        // Two separators in a row end the program at once, without the clean-up.
        if (name.isEmpty()) return code;
        const QString reportFile = kov::PathInFolder(programFolder, name);
        if (!QFileInfo(reportFile).isFile()) {
            std::fprintf(stderr, "kovprint: the report file %s cannot be found\n", qPrintable(name));
            code = kov::kovprint::kNotFound;
            // A missing report stops the loop, but the clean-up still runs. kNotFound replaces an
            // earlier kIncomplete.
            break;
        }
        // A failed report sets kIncomplete, yet the reports after it are still printed.
        if (!kov::kovprint::RunReport(reportFile, programFolder, *platform, files))
            code = kov::kovprint::kIncomplete;
        // A report with an empty output name leaves ".txt" behind.
        QFile::remove(QDir(programFolder).filePath(QStringLiteral(".txt")));
    }
    // This is reached after the last name or after a missing report, and it waits before removing
    // files.
    kov::kovprint::CleanUp(programFolder, files, *platform);
    return code;
}
