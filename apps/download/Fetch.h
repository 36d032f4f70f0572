#pragma once
// One web file to one local file over http or https, through libcurl. The body goes to
// "NAME.part", which becomes NAME only when the whole body has arrived; a part left by an
// interrupted run is continued by the next run for the same address when the server still has the
// same version of the file (its ETag or Last-Modified, kept in "NAME.part.info").

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace kov::download {

struct Progress {
    qint64 received = 0;        // bytes of the file on disk so far, a resumed part included
    qint64 total = -1;          // the whole file's size, -1 when the server did not say
    double bytesPerSecond = 0;  // over this run's transfer
};

struct FetchOptions {
    int stallSeconds = 60;  // the transfer fails after this long without a byte
    // Called on the fetching thread, at most a few times a second and once at the end.
    std::function<void(const Progress&)> progress;
    const std::atomic_bool* cancel = nullptr;  // set from elsewhere to end the transfer
};

struct FetchResult {
    bool whole = false;
    QString reason;       // why not, in a line
    qint64 bytes = 0;     // size of the file written
    qint64 resumedAt = 0; // where this run continued a part, 0 when it started over
};

// KOV_DOWNLOAD_STALL_SECONDS when it is a positive number, else 60.
int StallSecondsFromEnvironment();

// Blocking; safe on any one thread at a time per output name.
FetchResult FetchToFile(const QString& url, const QString& outputPath, const FetchOptions& options);

// "1.5 MB", "312 KB", "17 bytes".
QString SizeText(double bytes);

// FetchToFile on a thread of its own, started at once; the caller looks in when it likes.
class Transfer {
public:
    Transfer(const QString& url, const QString& outputPath, int stallSeconds);
    ~Transfer();  // cancels a transfer still under way and waits for it
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool Done() const { return done_.load(); }
    void Cancel() { cancel_ = true; }
    // The latest progress, nullopt before the first body byte.
    std::optional<Progress> Latest() const;
    // Waits for the end.
    FetchResult Result();

private:
    std::atomic_bool cancel_{false};
    std::atomic_bool done_{false};
    mutable std::mutex mutex_;
    std::optional<Progress> latest_;
    FetchResult result_;
    std::thread thread_;
};

}  // namespace kov::download
