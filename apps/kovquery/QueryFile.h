#pragma once
// kovquery's own part: the information box; the query file is found with LocateFileIn and run by
// queryfile::RunQueryFile.

#include <QString>

namespace kov {

namespace kovquery {

enum ExitCode { kDone = 0, kNotFound = 1, kNoShell = 2, kCutOff = 3, kUnreadable = 4 };

// The information box text (version and usage).
QString InformationText();

}  // namespace kovquery
}  // namespace kov
