// kovimport: converts a dBase or CSV file into a data set beside it; also runs query and report files.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "apps/kovimport/Conversion.h"
#include "apps/kovimport/DbaseReader.h"
#include "apps/kovimport/ReportRoute.h"
#include "core/data/QueryFile.h"
#include "core/platform/BatchDialogs.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Files.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/ProgramApplication.h"
#include "ui/QtPlatform.h"

namespace {

using namespace kov::kovimport;
namespace dbase = kov::kovimport::dbase;

// The program's usage, option help and exit-status table. AnswerInformationOptions answers from
// these before anything else starts.
const kov::setup::ProgramInfo kKovimport = {
    "kovimport",
    "[--codepage=NAME] [--progress] FILE",
    "Converts a dBase (.dbf) or CSV (.csv) file into a data set beside it; runs .xql and .rpt files.",
    "  --codepage=NAME  read the file's text in this code page (IBM866, windows-1251...)\n"
    "  --progress       count the rows on standard error (always on a terminal)\n",
    kov::setup::kHome | kov::setup::kBatch | kov::setup::kAnswers,
    "  0  every row went into the data set (or the query or report ran)\n"
    "  1  no file was given or it cannot be found\n"
    "  2  the file is not an xBase file\n"
    "  3  rows were refused or missing\n"
    "  4  a file could not be read or written\n"
    "  5  the SQLite shell could not run or did not finish\n"
    "  6  the file type is none of .dbf, .csv, .xql, .rpt\n"
    "  7  the code page is unknown\n",
    kov::setup::Needs::ScreenOptional,
};

const QString kTitle = QStringLiteral("kovimport");

// The version comes from the build's KOV_VERSION macros.
QString InformationText() {
    return QStringLiteral("kovimport %1.%2.%3\n")
               .arg(KOV_VERSION_MAJOR)
               .arg(KOV_VERSION_MINOR)
               .arg(KOV_VERSION_PATCH) +
           QLatin1String(
               "Converts a dBase (.dbf) or comma-separated (.csv) file into a SQLite data set of the same "
               "root name beside it.\nAlso runs KOV XQL query files (.xql) and KOV report files (.rpt).");
}

// The source the command line names: a name of an existing file is taken whole; otherwise the
// first piece before "," or ";".
QString SourcePiece(const QString& commandLine) {
    // The whole trimmed line is tried first, so the name of an existing file that holds "," or ";"
    // survives. Otherwise "data.dbf, x" gives "data.dbf" and "a;b,c" gives "a", since the earliest
    // separator wins.
    const QString whole = commandLine.trimmed();
    if (QFileInfo(whole).isFile()) return whole;
    qsizetype cut = whole.size();
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';')}) {
        const qsizetype at = whole.indexOf(separator);
        if (at >= 0) cut = qMin(cut, at);
    }
    return whole.left(cut).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
    // An information option ends the program with its status before any application object is
    // made.
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovimport, argc, argv)) return *answered;

    const bool batch = kov::BatchDialogs::Enabled();
    kov::ProgramApplication program = kov::MakeProgramApplication(kKovimport.needs, batch, argc, argv);
    std::unique_ptr<kov::SystemPlatform>& platform = program.platform;
    const QString programFolder = kov::setup::ProgramFolder();

    Settings settings;
    // Progress is on whenever standard error is a terminal. --progress can only turn it on; no
    // option turns it off.
    settings.progress = ::isatty(2) != 0;
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    QStringList rest;
    for (const QString& word : words) {
        if (word.startsWith(QLatin1String("--codepage="))) {
            // Everything after the first "=" is kept. "--codepage=IBM866" gives "IBM866", and
            // "--codepage=" gives an empty name, which means no named code page.
            settings.codePage = word.section(QLatin1Char('='), 1);
        } else if (word == QLatin1String("--progress")) {
            settings.progress = true;
        } else {
            // Any other word, an unknown option included, becomes part of the file name.
            rest << word;
        }
    }
    // The name is checked by building a decoder for it; an empty name is never refused.
    if (!settings.codePage.isEmpty() && !dbase::TextDecoder(settings.codePage).valid()) {
        platform->MessageBox(QLatin1String("The code page ") + settings.codePage + QLatin1String(" is unknown."),
                             kTitle, kov::MessageButtons::Ok, kov::MessageIcon::Error);
        return kBadOption;
    }

    // The words are joined again with single spaces, so a name split across arguments is found
    // whole.
    QString name = SourcePiece(rest.join(QLatin1Char(' ')));
    // A "?" that is not part of an existing file's name asks for help. The help file opens only
    // outside batch mode, the about box always shows, and the status is kDone.
    if (name.contains(QLatin1Char('?')) && !QFileInfo(name).isFile()) {
        const QString help = QDir(programFolder).filePath(QStringLiteral("kovimport.chm"));
        if (!batch && QFileInfo(help).isFile()) platform->OpenDocument(help);
        platform->AboutBox(InformationText(), kTitle);
        return kDone;
    }
    if (name.isEmpty()) {
        name = platform->OpenFileDialog(
            kTitle,
            QStringLiteral("dBase, CSV files|*.dbf;*.csv;|KOV report files|*.rpt;|KOV XQL files|*.xql;|All files|*.*"),
            QDir::currentPath());
        // Cancelling the dialog ends the program with kNotFound.
        if (name.isEmpty()) return kNotFound;
    }
    // Quotes are removed wherever they stand in the name.
    name.remove(QLatin1Char('"'));

    // A relative name is looked for here, then in the program folder, as the runtime maps names
    // (backslashes, the letter case of every folder and of the file).
    QString source = kov::LocateFileIn(QDir::currentPath(), name);
    const bool bare = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    // A bare name found here stays bare (its script goes to the program folder).
    if (bare && !source.isEmpty() && QFileInfo(source).absolutePath() == QDir::currentPath())
        source = QFileInfo(source).fileName();
    // The program folder is searched only when the current folder holds no such file.
    if (source.isEmpty()) source = kov::LocateFileIn(programFolder, name);
    if (source.isEmpty()) {
        platform->MessageBox(QLatin1String("The file ") + name + QLatin1String(" cannot be found, aborting."), kTitle,
                             kov::MessageButtons::Ok, kov::MessageIcon::Error);
        return kNotFound;
    }

    // The suffix is lowered, so "DATA.DBF" converts like "data.dbf".
    const QString extension = QFileInfo(source).suffix().trimmed().toLower();
    if (extension == QLatin1String("rpt")) return RunReportFile(source, programFolder, *platform, batch);
    if (extension == QLatin1String("xql")) {
        kov::queryfile::Options options;
        options.shellFolders = {QDir::currentPath(), programFolder, QFileInfo(source).absolutePath()};
        options.keepWorkFiles = true;
        QString failure;
        const auto outcome = kov::queryfile::RunQueryFile(QFileInfo(source).absoluteFilePath(), programFolder,
                                                          *platform, options, &failure);
        // A cut-off run is reported on standard error and still ends with kShellFailed below.
        if (outcome == kov::queryfile::kCutOff)
            std::fputs(("kovimport: " + source + ": " + failure + "; no result was written\n").toLocal8Bit().constData(),
                       stderr);
        if (outcome == kov::queryfile::kUnreadable) {
            platform->MessageBox(QLatin1String("The xql file ") + source + QLatin1String(" could not be read."), kTitle,
                                 kov::MessageButtons::Ok, kov::MessageIcon::Error);
            return kFileError;
        }
        // Any outcome other than done or unreadable is a shell failure.
        return outcome == kov::queryfile::kDone ? kDone : kShellFailed;
    }
    // The names are derived before the type is known; for any extension other than .dbf or .csv
    // they go unused.
    const SourceNames names = DeriveNames(source, programFolder);
    if (extension == QLatin1String("dbf")) return ConvertDbase(names, programFolder, settings, *platform);
    if (extension == QLatin1String("csv")) return ConvertCsv(names, programFolder, settings, *platform);
    // An unknown type gets no message box, only a line on standard error.
    std::fputs(("kovimport: " + source.toLocal8Bit() + " is none of .dbf, .csv, .xql, .rpt\n").constData(), stderr);
    return kUnknownType;
}
