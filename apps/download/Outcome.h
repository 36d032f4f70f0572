#pragma once
// What a transfer shows while it runs and once it ends, the same with the window and without it:
// progress lines, the closing line on standard error, the beeps and the outcome box.

#include <QString>
#include <functional>

#include "apps/download/Fetch.h"

namespace kov {

class Platform;

namespace download {

extern const char kTitle[];  // "DownLoader"

QString ProgressText(const Progress& progress);

// Runs the event loop until the transfer ends; every 250 ms hands the progress line to onProgress
// and once a second writes it to standard error. Returns the transfer's result.
FetchResult Watch(Transfer& transfer, const std::function<void(const QString& line)>& onProgress);

// The closing line on standard error.
void ReportResult(const FetchResult& result, double seconds);

// Ten beeps 200 ms apart (none in batch mode, which has no sound to wait for), then the outcome box.
void AnnounceOutcome(Platform& platform, bool whole, const QString& file);

// The command line's transfer without a window (batch mode): watched, reported and announced as
// the window does. True when the whole file arrived.
bool RunWithoutWindow(Platform& platform, Transfer& transfer, const QString& file);

}  // namespace download
}  // namespace kov
