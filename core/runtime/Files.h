#pragma once
// Turning names written in process files into usable paths, reading whole text files and splitting
// paths into the path variables.
//
// Names stay as written everywhere in the runtime; only MapPath, at the file-system boundary, turns
// "\" into "/", a leading drive "X:" into an absolute path, and matches each component exactly
// first and then without regard to case (files made on Windows differ in case). Short (8.3) names
// do not exist here: the short form of a path is the path itself.

#include <QByteArray>
#include <QString>

#include "core/text/TextDecoding.h"

namespace kov {

class Runtime;

// The file-system path for a name as written. Relative names are taken against the current folder.
// The result is absolute and clean; a name that matches nothing comes back mapped but unresolved.
QString MapPath(const QString& name);

// MapPath without making a relative name absolute or clean: it stays relative to the current folder.
QString MapName(const QString& name);

// True when the name has a drive colon at position 2 or later, or is an absolute path here.
bool IsRootedName(const QString& name);

// The program folder joined with a relative name as written ("prcs\main.prc").
QString InProgramFolder(const Runtime& runtime, const QString& name);

// The one rule by which every program of the suite turns a file name it was given (on its command
// line, in a settings file, in a process file) into a path: blanks around it dropped, rooted names
// ("C:\...", "/...") as they stand, names holding ".\" or "./" against the current folder,
// every other name against folder; then mapped by MapPath (backslashes, the letter case of every
// folder and of the file). For names that need not exist yet; the empty text for an empty name.
QString PathInFolder(const QString& folder, const QString& name);

// PathInFolder when it names an existing file (not a folder), else the empty text.
QString LocateFileIn(const QString& folder, const QString& name);

// The path of an existing file (not a folder) for name, or the empty text. Names without a drive
// and without ".\" are taken relative to the program folder.
QString LocateFile(const Runtime& runtime, const QString& name);

// True when path names an existing file that is not a folder. Never fails.
bool FileExists(const QString& path);


// The whole text of the file that LocateFile finds for name, or the empty text. A final pair of
// line breaks (CR LF CR LF) is dropped.
QString ReadWholeFile(const Runtime& runtime, const QString& name);

// Sets [drive], [path], [root], [name] and [extent] from a path as written. "/" counts as a folder
// separator as well as "\", so paths of this file system split the same way.
void SplitPath(Runtime& runtime, const QString& path);

}  // namespace kov
