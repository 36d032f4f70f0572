#pragma once
// What every program of the suite does before its first window: answer --help and --version,
// choose between a display, batch mode and no display, and find the program folder. Qt Core only,
// and the first two steps run before any application object exists.

#include <QString>
#include <optional>

namespace kov::setup {

// The environment variables a program reads, for its --help.
enum Variable : unsigned {
    kHome = 1u << 0,     // KOV_HOME
    kTrace = 1u << 1,    // KOV_TRACE
    kBatch = 1u << 2,    // KOV_BATCH
    kAnswers = 1u << 3,  // KOV_ANSWERS
};

// How a program does without a window system.
enum class Needs {
    ScreenOrBatch,   // kov: batch mode runs offscreen; otherwise a display is required
    ScreenOptional,  // the program's dialogs fall back to the headless platform
    Screen,          // nothing works without a display
};

struct ProgramInfo {
    const char* name;       // "kov"
    const char* arguments;  // what follows the name in the usage line
    const char* purpose;    // one line
    const char* options;    // the program's own options: lines of "  --name  meaning\n", or ""
    unsigned variables;     // Variable flags
    const char* exitCodes;  // lines of "  n  meaning", each ending in "\n"
    Needs needs;
};

// "--help" or "--version" as the first argument: the text on standard output and the exit code 0.
// Anything else (a file named "--help" is given as "./--help") is left to the program: nullopt.
std::optional<int> AnswerInformationOptions(const ProgramInfo& info, int argc, char** argv);
QString HelpText(const ProgramInfo& info);
QString VersionText(const ProgramInfo& info);

enum class Display {
    Screen,     // an application with widgets on the window system (or the Qt platform asked for)
    Offscreen,  // widgets drawn nowhere: batch mode without a display
    Headless,   // no widgets at all
    Missing,    // the program cannot run: MissingDisplay has said why
};

// Decides before the application object is made; for Offscreen it sets QT_QPA_PLATFORM.
Display ChooseDisplay(Needs needs, bool batch);
// The line on standard error for Display::Missing and the exit code to end with.
int MissingDisplay(const ProgramInfo& info);

// KOV_HOME, else the executable's folder; absolute and clean. Needs the application object.
QString ProgramFolder();

// Query results of many megabytes are read, decoded and split again at every fill: their buffers
// are kept for reuse instead of being handed back to the system and faulted in afresh each time.
void KeepLargeBuffers();

}  // namespace kov::setup
