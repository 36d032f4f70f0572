#pragma once
// The converter's report route: a positional report file printed through the report engine.

#include <QString>

namespace kov {

class Platform;

namespace kovimport {

// Prints the positional report file through the engine's converter variant; returns the exit status.
int RunReportFile(const QString& reportFile, const QString& programFolder, Platform& platform, bool batch);

}  // namespace kovimport
}  // namespace kov
