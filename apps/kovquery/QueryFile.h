#pragma once
// kovquery's work: find a query file named on the command line and run it through the SQLite
// shell into a result file beside it.

#include <QString>

namespace kov {

class Platform;

namespace kovquery {

enum ExitCode { kDone = 0, kNotFound = 1, kNoShell = 2, kCutOff = 3, kUnreadable = 4 };

// The information box text (version and usage).
QString InformationText();

// The query file the command line names, made absolute against the program folder, or the empty
// text when there is no such file (a folder does not count).
QString FindQueryFile(const QString& commandLine, const QString& programFolder);

// Runs an existing query file: statement file in the current folder, command script and semaphore
// in the program folder, result "<root>.txt" beside the query file; then cleans up.
ExitCode RunQueryFile(const QString& queryFile, const QString& programFolder, Platform& platform);

}  // namespace kovquery
}  // namespace kov
