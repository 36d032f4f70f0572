#pragma once
// The runtime's start-up and orderly end: the file "user", the environment, "kovinit.txt", the
// command line, the "_kovpath.dat" markers and the hand-over to the screen.

#include <QDateTime>
#include <QString>

namespace kov {

class Runtime;
struct RuntimeState;

enum class StartResult {
    Running,  // the screen is open; the event loop takes over
    Ended,    // start-up ended the program on purpose ("?")
    Failed,   // start-up could not open a screen; the program ends
};

// The entry: everything up to and including the hand-over to ScreenAccess::ScreenFileOpen.
// commandLine is the whole command line as one text.
StartResult StartRuntime(Runtime& runtime, const QString& commandLine);

// Counters, limits and the command-interpreter word list.
void InitRuntimeDefaults(RuntimeState& state);

// Reads the viewer and background settings from a located "kovinit.txt".
void ReadInitFile(Runtime& runtime, const QString& file);

// Leaves the program folder's path in "_kovpath.dat" for sibling programs: in [temp] and in the
// current folder.
void WritePathMarkers(Runtime& runtime);

// The orderly end: post lists, work files, then the program ends.
void QuitRuntime(Runtime& runtime);

// The information box of "?" and about=.
void ShowAbout(Runtime& runtime);
QString AboutText(const QDateTime& today);

}  // namespace kov
