#pragma once
// Running one ".xql" query file through the SQLite shell: line 1 names the data set, the rest goes
// to the shell unchanged; the result "<root>.txt" lands beside the query file. The query runner and
// the converter both run query files this way and differ only in where the shell is looked for and
// whether the work files stay.

#include <QString>
#include <QStringList>

namespace kov {

class Platform;

namespace queryfile {

enum Outcome { kDone = 0, kNoShell = 2, kCutOff = 3, kUnreadable = 4 };

struct Options {
    // Folders a shipped shell is looked for in, in order; then the installed one. Empty: the
    // program folder only.
    QStringList shellFolders;
    // Leave the statement file and the command script in place after the run.
    bool keepWorkFiles = false;
};

// Runs an existing query file: statement file "<root>.qry" in the current folder, command script
// "<root>.cmd" and the semaphore in the program folder, result "<root>.txt" beside the query file.
// A shell that did not finish (killed, or ended with a status of failure) leaves no result and gives
// kCutOff, with the reason in failure.
Outcome RunQueryFile(const QString& queryFile, const QString& programFolder, Platform& platform,
                     const Options& options = {}, QString* failure = nullptr);

}  // namespace queryfile
}  // namespace kov
