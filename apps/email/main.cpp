// email: sends one mail message (or a text message through a carrier's gateway) over SMTP, or shows
// the carrier window.
#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <memory>

#include "apps/email/CarrierWindow.h"
#include "apps/email/EmailSettings.h"
#include "apps/email/SendItNow.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Files.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/ProgramApplication.h"
#include "ui/QtPlatform.h"

namespace {

// The program's description for the shared setup: name, usage, summary, option help, the setup
// flags kHome and kBatch, the exit-code text and a display that is optional. The exit codes listed
// here are the Outcome values that main returns.
const kov::setup::ProgramInfo kEmail = {
    "email",
    "[--dry-run] [SETTINGS-FILE | INLINE-LIST | provider]",
    "Sends one mail message over SMTP (TLS required), or shows the carrier window.",
    "  --dry-run    print the message instead of sending it (the password is never printed)\n",
    kov::setup::kHome | kov::setup::kBatch,
    "  0  the message was sent (or printed), or the carrier window was closed\n"
    "  1  a required setting is empty\n"
    "  2  the mail transfer failed\n"
    "  3  the settings cannot be used (such as a port that is no number of 1 to 65535)\n",
    kov::setup::Needs::ScreenOptional,
};

}  // namespace

int main(int argc, char** argv) {
    // Information options are answered first and end the program with their code before any
    // application or platform is made.
    if (const auto answered = kov::setup::AnswerInformationOptions(kEmail, argc, argv)) return *answered;

    kov::ProgramApplication program = kov::MakeProgramApplication(kEmail.needs, false, argc, argv);
    const bool display = program.display;
    std::unique_ptr<kov::SystemPlatform>& platform = program.platform;
    const QString programFolder = kov::setup::ProgramFolder();

    // The whole argument text is one string.
    QStringList words = QCoreApplication::arguments();
    // The first argument is the program itself.
    words.removeFirst();
    // --dry-run counts only as the first word; further on it stays part of the command line, so "x
    // --dry-run" is read as the settings text "x --dry-run".
    const bool dryRun = !words.isEmpty() && words.first() == QLatin1String("--dry-run");
    if (dryRun) words.removeFirst();
    // The words are joined with single blanks, so the original spacing and quoting of the
    // arguments are not kept.
    const QString commandLine = words.join(QLatin1Char(' '));

    // An empty command line, or one that holds "provider" in any case, opens the carrier window
    // instead of sending; a settings file named "myProvider.txt" is therefore never read.
    if (commandLine.trimmed().isEmpty() || commandLine.contains(QLatin1String("provider"), Qt::CaseInsensitive)) {
        // The carrier window needs a screen, so without one the program ends through
        // MissingDisplay.
        if (!display) return kov::setup::MissingDisplay(kEmail);
        kov::email::CarrierWindow window(*platform, kov::email::CarrierList(programFolder));
        // Closing the window quits the event loop, and exec's return value (0 after quit) becomes
        // the exit code.
        QObject::connect(&window, &kov::email::CarrierWindow::closed, program.app.get(), &QCoreApplication::quit);
        window.show();
        return program.app->exec();
    }

    // When LocateFileIn gives an empty path, the whole command line is read as an inline list of
    // settings; otherwise the named file's text is parsed.
    const QString settingsFile = kov::LocateFileIn(programFolder, commandLine);
    const kov::email::Settings settings = settingsFile.isEmpty()
                                              ? kov::email::ReadInlineList(commandLine)
                                              : kov::email::ReadSettingsText(kov::email::ReadNamedFile(settingsFile));
    QTextStream out(stdout);
    // The stream is passed only for a dry run; SendItNow then writes the message to stdout instead
    // of sending it.
    const kov::email::Result result = kov::email::SendItNow(settings, programFolder, dryRun ? &out : nullptr);
    // An empty text shows no box, as after a dry run.
    if (!result.text.isEmpty())
        platform->MessageBox(result.text, QStringLiteral("email"), kov::MessageButtons::Ok,
                             result.outcome == kov::email::Outcome::Sent ? kov::MessageIcon::Information
                                                                         : kov::MessageIcon::Error);
    platform->ProcessEvents();
    // The Outcome's value is the exit code: 0 sent, 1 fields missing, 2 mail failed, 3 bad
    // parameters.
    return static_cast<int>(result.outcome);
}
