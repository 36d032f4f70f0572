/*
 * Shared start-up pieces for the suite's programs. It answers --help and --version from a
 * ProgramInfo before any window exists, and chooses a display (screen, offscreen, headless or
 * missing) from the window-system variables and QT_QPA_PLATFORM. It also reports a missing display
 * with status 2, finds the program folder and tunes glibc's allocator. HelpText filters a table of
 * environment lines by the bits set in info.variables. ChooseDisplay may set QT_QPA_PLATFORM
 * itself, so it belongs before the Qt application object is created, since that object reads the
 * variable.
 */
#include "core/runtime/ProgramSetup.h"

#include <QCoreApplication>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QDir>
#include <cstdio>
#include <cstring>

namespace kov::setup {

namespace {

// Two levels make the version macros expand before # turns them into text, so a major version
// defined as 1 yields "1", not "KOV_VERSION_MAJOR".
#define KOV_STRINGIFY2(x) #x
#define KOV_STRINGIFY(x) KOV_STRINGIFY2(x)
constexpr const char* kVersion = KOV_STRINGIFY(KOV_VERSION_MAJOR) "." KOV_STRINGIFY(
    KOV_VERSION_MINOR) "." KOV_STRINGIFY(KOV_VERSION_PATCH);

struct VariableHelp {
    Variable variable;
    const char* line;
};

// Each line is printed only when its Variable bit is set in info.variables, in this table's order.
const VariableHelp kVariables[] = {
    {kHome, "  KOV_HOME     the program folder (default: the folder of the executable)\n"},
    {kTrace,
     "  KOV_TRACE    1 writes every item and command run, and the rule that took it, to standard error\n"},
    {kBatch, "  KOV_BATCH    1 shows no dialog: each one is reported on standard error\n"},
    {kAnswers, "  KOV_ANSWERS  in batch mode, a file whose lines answer the dialogs in turn\n"},
};

// Either variable being non-empty counts as a window system; whether a server answers is not
// checked.
bool WindowSystem() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

QString HelpText(const ProgramInfo& info) {
    QString text = QStringLiteral("Usage: ") + QLatin1String(info.name);
    // An empty arguments string adds nothing, so the usage line ends at the name without a
    // trailing blank.
    if (*info.arguments != '\0') text += QLatin1Char(' ') + QLatin1String(info.arguments);
    text += QLatin1Char('\n') + QLatin1String(info.purpose) + QLatin1Char('\n');
    text += QStringLiteral(
        "\n  --help       show this text and end\n"
        "  --version    show the version and end\n");
    text += QLatin1String(info.options);
    if (info.variables != 0) {
        text += QStringLiteral("\nEnvironment:\n");
        for (const VariableHelp& help : kVariables)
            if (info.variables & help.variable) text += QLatin1String(help.line);
    }
    text += QStringLiteral("\nExit codes:\n") + QLatin1String(info.exitCodes);
    return text;
}

QString VersionText(const ProgramInfo& info) {
    return QLatin1String(info.name) + QLatin1Char(' ') + QLatin1String(kVersion) + QLatin1Char('\n');
}

// Only argv[1] is looked at, and only an exact match counts. With no argument or anything else the
// result is nullopt and the caller goes on. The text goes to standard output in the local 8-bit
// encoding and is flushed before 0 is returned.
std::optional<int> AnswerInformationOptions(const ProgramInfo& info, int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    QString text;
    if (std::strcmp(argv[1], "--help") == 0)
        text = HelpText(info);
    else if (std::strcmp(argv[1], "--version") == 0)
        text = VersionText(info);
    else
        return std::nullopt;
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

Display ChooseDisplay(Needs needs, bool batch) {
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    switch (needs) {
        case Needs::ScreenOptional:
            // A platform that draws nowhere cannot show a dialog either.
            if (qpa.startsWith("offscreen") || qpa.startsWith("minimal")) return Display::Headless;
            return WindowSystem() ? Display::Screen : Display::Headless;
        case Needs::ScreenOrBatch:
            // A set window-system variable takes precedence over batch mode.
            if (WindowSystem()) return Display::Screen;
            if (batch) {
                // Forces the offscreen platform for the Qt start-up that follows, so dialogs can
                // be made without a display.
                qputenv("QT_QPA_PLATFORM", "offscreen");
                return Display::Offscreen;
            }
            // With no window system and no batch mode, an explicitly chosen platform is taken as a
            // screen.
            return qpa.isEmpty() ? Display::Missing : Display::Screen;
        case Needs::Screen:
            return WindowSystem() || !qpa.isEmpty() ? Display::Screen : Display::Missing;
    }
    return Display::Missing;
}

// Status 2; the hint about KOV_BATCH is added only for programs that can run in batch mode.
int MissingDisplay(const ProgramInfo& info) {
    std::fprintf(stderr, "%s: no display to show screens on (neither DISPLAY nor WAYLAND_DISPLAY is set)%s\n",
                 info.name, info.needs == Needs::ScreenOrBatch ? "; set KOV_BATCH=1 to run without one" : "");
    return 2;
}

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("KOV_HOME");
    // A relative KOV_HOME is taken from the current folder and then cleaned: "../kov/" becomes an
    // absolute path without the trailing slash.
    return QDir::cleanPath(home.isEmpty() ? QCoreApplication::applicationDirPath()
                                          : QDir(home).absolutePath());
}

// Does nothing outside glibc.
void KeepLargeBuffers() {
#if defined(__GLIBC__)
    // Blocks up to 256 MB come from the heap, and up to 512 MB of free heap stay with the program.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // 256 << 20 is 268,435,456 bytes and 512 << 20 is 536,870,912 bytes.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

}  // namespace kov::setup
