/*
 * Shares the tail of windowed and windowless runs. Watch keeps the calling thread's events going
 * in a local loop while polling a Transfer, passing progress lines to a callback and to stderr.
 * ReportResult logs the outcome, and AnnounceOutcome beeps and shows a message box.
 * RunWithoutWindow chains the three.
 */
#include "apps/download/Outcome.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "core/platform/BatchDialogs.h"
#include "core/platform/Platform.h"

namespace kov::download {

const char kTitle[] = "DownLoader";

namespace {
using Clock = std::chrono::steady_clock;
}

QString ProgressText(const Progress& p) {
    QString text = SizeText(double(p.received));
    // With received 1572864, total 3145728 and 2048 bytes per second, the text is "1.5 MB of 3.0
    // MB, 2 KB/s".
    if (p.total >= 0) text += QStringLiteral(" of ") + SizeText(double(p.total));
    return text + QStringLiteral(", ") + SizeText(p.bytesPerSecond) + QStringLiteral("/s");
}

FetchResult Watch(Transfer& transfer, const std::function<void(const QString& line)>& onProgress) {
    // The transfer runs on its own thread; this one goes on handling events and looks in on it.
    const auto begun = Clock::now();
    QEventLoop loop;
    QTimer poll;
    auto lastLabel = begun, lastLine = begun;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Quit is requested first, but this tick still shows the latest progress; the label
        // updates at most every 250 ms and stderr once a second.
        if (transfer.Done()) loop.quit();
        const auto now = Clock::now();
        const auto progress = transfer.Latest();
        if (!progress || now - lastLabel < std::chrono::milliseconds(250)) return;
        lastLabel = now;
        const QString line = ProgressText(*progress);
        if (onProgress) onProgress(line);
        if (now - lastLine >= std::chrono::seconds(1)) {
            lastLine = now;
            std::fprintf(stderr, "download: %s\n", line.toLocal8Bit().constData());
        }
    });
    // The timer ticks every 10 ms.
    poll.start(10);
    // The loop is skipped when the transfer has already finished; Result joins the worker thread.
    if (!transfer.Done()) loop.exec();
    return transfer.Result();
}

void ReportResult(const FetchResult& result, double seconds) {
    if (result.whole) {
        const QString resumed =
            result.resumedAt > 0 ? QStringLiteral(", continued at byte %1").arg(result.resumedAt) : QString();
        std::fprintf(stderr, "download: %s in %.1f s%s\n", SizeText(double(result.bytes)).toLocal8Bit().constData(),
                     seconds, resumed.toLocal8Bit().constData());
    } else {
        std::fprintf(stderr, "download: failed: %s\n", result.reason.toLocal8Bit().constData());
    }
}

void AnnounceOutcome(Platform& platform, bool whole, const QString& file) {
    // Unless batch dialogs are enabled, it beeps ten times 200 ms apart while still handling
    // events; the message box is requested either way.
    if (!BatchDialogs::Enabled()) {
        for (int i = 0; i < 10; ++i) {
            platform.Beep();
            platform.ProcessEvents();
            platform.Sleep(200);
        }
    }
    platform.MessageBox(whole ? QStringLiteral("Download to ") + file + QStringLiteral(" ok")
                              : QStringLiteral("Error while downloading"),
                        QLatin1String(kTitle), MessageButtons::Ok, whole ? MessageIcon::Information : MessageIcon::Error);
}

bool RunWithoutWindow(Platform& platform, Transfer& transfer, const QString& file) {
    const auto begun = Clock::now();
    // An empty callback makes Watch write progress only to stderr.
    const FetchResult result = Watch(transfer, {});
    ReportResult(result, std::chrono::duration<double>(Clock::now() - begun).count());
    AnnounceOutcome(platform, result.whole, file);
    return result.whole;
}

}  // namespace kov::download
