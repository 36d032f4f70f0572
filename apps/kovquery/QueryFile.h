#pragma once
// kovquery's own part: the information box and finding the query file the command line names;
// the run itself is queryfile::RunQueryFile.

#include <QString>

namespace kov {

namespace kovquery {

enum ExitCode { kDone = 0, kNotFound = 1, kNoShell = 2, kCutOff = 3, kUnreadable = 4 };

// The information box text (version and usage).
QString InformationText();

// The query file the command line names, made absolute against the program folder, or the empty
// text when there is no such file (a folder does not count).
QString FindQueryFile(const QString& commandLine, const QString& programFolder);

}  // namespace kovquery
}  // namespace kov
