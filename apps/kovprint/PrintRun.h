#pragma once
// kovprint's work: the report files of its command line, each printed through the report engine
// from a data set (through the SQLite shell) or a ".csv" file, and the clean-up at the end.

#include <QString>
#include <QStringList>

namespace kov {

class Platform;

namespace kovprint {

enum ExitCode { kDone = 0, kNotFound = 1, kIncomplete = 2 };

// The information box text (version and usage).
QString InformationText();

// The report names of a command line, in order. An argument naming an existing file is one name;
// any other is cut at blanks, ",", ";", TAB and LF (empty names kept: they end the list).
// Double quotes are removed from each name.
QStringList ReportNames(const QStringList& arguments, const QString& programFolder);

// What a run leaves for the clean-up to remove.
struct RunFiles {
    QString queryResult;  // the last data-set report's query result
};

// Prints one existing report file. False when it could not be printed whole (the reasons are on
// standard error).
bool RunReport(const QString& reportFile, const QString& programFolder, Platform& platform, RunFiles& files);

// Waits (9100 ms unless KOV_PRINT_WAIT_MS says otherwise), then removes the shell's work files
// here and in the program folder, the last query result and every semaphore, while no other run
// of the program folder is under way.
void CleanUp(const QString& programFolder, const RunFiles& files, Platform& platform);

}  // namespace kovprint
}  // namespace kov
