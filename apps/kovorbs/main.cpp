// kovorbs: the screen saver. /C configures, /P n previews inside window n, /S [count] runs.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "apps/kovorbs/ConfigDialog.h"
#include "apps/kovorbs/CoverWindow.h"
#include "apps/kovorbs/Orbs.h"
#include "apps/kovorbs/X11Host.h"
#include "core/runtime/ProgramSetup.h"
#include "ui/QtPlatform.h"

namespace {

// The program's description for the shared setup code: name, usage, summary, options, flags, exit
// codes and its need of a screen.
const kov::setup::ProgramInfo kKovorbs = {
    "kovorbs",
    "[/C | /P WINDOW | /S [COUNT]] [-root | -window-id WINDOW]",
    "The screen saver: coloured balls bounce on black until the mouse or a key is touched.",
    "  /C                 the configuration dialog (the number of balls)\n"
    "  /P WINDOW          a preview inside the X11 window of that number\n"
    "  /S [COUNT]         run, with COUNT balls for this run only\n"
    "  -root              draw on the root window (X11 screen-saver daemons)\n"
    "  -window-id WINDOW  draw inside that X11 window; XSCREENSAVER_WINDOW does the same\n",
    kov::setup::kHome,
    "  0  ended normally, or another copy is running\n"
    "  1  no window to draw the preview in\n"
    "  2  no display\n",
    kov::setup::Needs::Screen,
};

// Base 0 also takes "0x" hexadecimal numbers. Text that is no number gives 0, which
// ForeignWindowSize rejects, so the run ends in Fail.
qulonglong WindowNumber(const QString& text) {
    bool ok = false;
    const qulonglong id = text.trimmed().toULongLong(&ok, 0);
    return ok ? id : 0;
}

// Every failure here shares exit code 1.
int Fail(const QString& message) {
    std::fprintf(stderr, "kovorbs: %s\n", qPrintable(message));
    return 1;
}

// Draws inside a window the saver does not own until that window goes away.
int RunInside(QApplication& app, kov::Platform& platform, kov::orbs::NumBallsSetting& setting,
              std::optional<int> ballCount, qulonglong id, const QString& title) {
    if (!kov::orbs::ForeignWindowsAllowed())
        return Fail(QStringLiteral("drawing inside another window needs an X11 display"));
    // Input never ends this cover; it lives until the host window goes away.
    kov::orbs::CoverWindow cover(platform, setting, ballCount, false);
    cover.setWindowTitle(title);
    if (!kov::orbs::EmbedInto(cover, id)) return Fail(QStringLiteral("there is no window %1 to draw in").arg(id));
    cover.Load();
    QTimer watch;
    // Once a second the host is asked for its size. A host that is gone ends the loop with 0, and
    // a resized one is followed by the cover.
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        const auto size = kov::orbs::ForeignWindowSize(id);
        if (!size) QCoreApplication::exit(0);
        else if (*size != cover.size()) cover.resize(*size);
    });
    watch.start(1000);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = kov::setup::AnswerInformationOptions(kKovorbs, argc, argv)) return *answered;
    if (kov::setup::ChooseDisplay(kKovorbs.needs, false) == kov::setup::Display::Missing)
        return kov::setup::MissingDisplay(kKovorbs);

    QApplication app(argc, argv);
    kov::QtPlatform platform;
    kov::orbs::NumBallsSetting setting;

    QStringList words = app.arguments().mid(1);
    std::optional<qulonglong> host;
    // -root is looked for first, so a -window-id given as well wins over it. Both options are
    // taken out of the words before the rest is parsed.
    if (const int root = words.indexOf(QStringLiteral("-root")); root >= 0) {
        words.removeAt(root);
        host = kov::orbs::RootWindowId();
    }
    if (const int given = words.indexOf(QStringLiteral("-window-id")); given >= 0) {
        // A -window-id with nothing after it gives 0, which later fails as no window.
        host = given + 1 < words.size() ? WindowNumber(words.value(given + 1)) : 0;
        words.remove(given, std::min<qsizetype>(2, words.size() - given));
    }
    // The environment variable counts only when no option named a host.
    if (!host && qEnvironmentVariableIsSet("XSCREENSAVER_WINDOW"))
        host = WindowNumber(qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    const kov::orbs::CommandLine line = kov::orbs::ParseCommandLine(words.join(QLatin1Char(' ')));

    if (line.mode == kov::orbs::Mode::Configure) {
        // The dialog writes the setting itself on Ok, and the program exits 0 either way.
        kov::orbs::ConfigDialog dialog(setting);
        dialog.show();
        if (qEnvironmentVariableIsSet("KOV_EXIT_WHEN_SHOWN")) return 0;
        dialog.exec();
        return 0;
    }
    if (line.mode == kov::orbs::Mode::Preview) {
        if (!line.window) return Fail(QStringLiteral("/P needs the number of the window to draw the preview in"));
        // A preview always draws the stored count.
        return RunInside(app, platform, setting, std::nullopt, *line.window, QStringLiteral("Preview"));
    }
    // A host window takes precedence over plain run mode and keeps the /S count.
    if (host) return RunInside(app, platform, setting, line.ballCount, *host, QStringLiteral("OrbDance"));

    // One running copy per user: the lock stands for the window titled "OrbDance".
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    QLockFile lock(folder + QStringLiteral("/OrbDance.lock"));
    // When another copy holds the lock, this one ends quietly with 0.
    if (!lock.tryLock(0)) return 0;

    kov::orbs::CoverWindow cover(platform, setting, line.ballCount, true);
    cover.setWindowTitle(QStringLiteral("OrbDance"));
    // The balls are set up for the size shown: the whole screen, before any window manager answers.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) cover.setGeometry(screen->geometry());
    cover.showFullScreen();
    cover.Load();
    cover.setCursor(Qt::BlankCursor);
    // The cover closes on the first input, and that quits the program.
    QObject::connect(&cover, &kov::orbs::CoverWindow::Closed, &app, &QCoreApplication::quit);
    // KOV_EXIT_WHEN_SHOWN ends the loop as soon as it starts, after the cover has been shown.
    if (qEnvironmentVariableIsSet("KOV_EXIT_WHEN_SHOWN")) QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
