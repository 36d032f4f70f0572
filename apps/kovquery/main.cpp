// kovquery: runs one ".xql" query file through the SQLite shell into a text file beside it.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "apps/kovquery/QueryFile.h"
#include "core/platform/SystemPlatform.h"
#include "ui/QtPlatform.h"

namespace {

bool HasDisplay() {
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    if (qpa.startsWith("offscreen") || qpa.startsWith("minimal")) return false;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // Dialogs need a display; without one the headless platform answers them.
    const bool display = HasDisplay();
    std::unique_ptr<QCoreApplication> app =
        display ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    std::unique_ptr<kov::SystemPlatform> platform =
        display ? std::make_unique<kov::QtPlatform>() : std::make_unique<kov::SystemPlatform>();

    const QString home = qEnvironmentVariable("KOV_HOME");
    const QString programFolder =
        QDir::cleanPath(home.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(home).absolutePath());
    // The whole command line is the path.
    QStringList words = QCoreApplication::arguments();
    words.removeFirst();
    const QString commandLine = words.join(QLatin1Char(' '));

    const QString title = QStringLiteral("kovquery");
    if (commandLine.trimmed().isEmpty() || commandLine.trimmed() == QLatin1String("?")) {
        platform->AboutBox(kov::kovquery::InformationText(), title);
        return kov::kovquery::kDone;
    }
    const QString queryFile = kov::kovquery::FindQueryFile(commandLine, programFolder);
    if (queryFile.isEmpty()) {
        platform->MessageBox(
            QLatin1String("The xql file ") + commandLine + QLatin1String(" cannot be found. Rerun"), title,
            kov::MessageButtons::Ok, kov::MessageIcon::None);
        return kov::kovquery::kNotFound;
    }
    const kov::kovquery::ExitCode code = kov::kovquery::RunQueryFile(queryFile, programFolder, *platform);
    if (code == kov::kovquery::kUnreadable) {
        platform->MessageBox(
            QLatin1String("The xql file ") + queryFile + QLatin1String(" could not be read."), title,
            kov::MessageButtons::Ok, kov::MessageIcon::Error);
    }
    return code;
}
