#pragma once
// Starting things that are not commands: documents, folders of items, the help document, result
// files for a grid, programs and command-interpreter lines. Runtime::RunItem decides which.

#include <QString>
#include <QStringList>

namespace kov {

class Runtime;

// Opens a file (mapped to this file system) or an address (as written) with the program the
// desktop associates with it. The result is not reported.
bool OpenDocument(Runtime& runtime, const QString& path);

// start=: runs every file of a folder, as the screen's file list shows it, through RunCommandList.
void RunFolder(Runtime& runtime, const QString& folder);

// help=: the help document in a browser process, in the web viewer or with its associated program.
void ShowHelpDocument(Runtime& runtime);

// Hands a result file to the current grid when it exists.
void FileToGrid(Runtime& runtime, const QString& name);

// The path of a program of the suite ("kov", "kovreckon"), beside the running executable.
QString SuiteProgram(const Runtime& runtime, const QString& name);

// A program item ("calc.exe /x", "notepad c:\a.txt"): the first word is the program, the rest
// its arguments, split like a command line and never read by a shell.
bool StartProgramItem(Runtime& runtime, const QString& item);

// The one-line command-interpreter translation of a line ("dir c:" → "ls c:").
QString TranslateShellLine(const QString& line);

// Runs one command-interpreter line through /bin/sh from a private script file that is removed
// after it has run.
bool RunShellLine(Runtime& runtime, const QString& line);

}  // namespace kov
