/*
 * Fetches one http or https address into NAME.part through the libcurl easy interface. FetchToFile
 * checks the address, opens the part, and resumes at the part's size when the info file names the
 * same address and a validator. It then runs an Attempt, plus a second one from byte 0 when the
 * server will not continue the part. Each Attempt gives its own object to libcurl's header, body
 * and progress callbacks as their shared state. The first body byte settles the offset and records
 * the info file. Success renames the part onto NAME; failure keeps a non-empty part for the next
 * run, and Transfer runs all this on a worker thread.
 */
#include "apps/download/Fetch.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/runtime/Files.h"

namespace kov::download {

namespace {

using Clock = std::chrono::steady_clock;

// Redirects followed before libcurl gives up.
constexpr long kMaxRedirects = 10;
// Receive buffer size requested from libcurl: 512 KiB.
constexpr long kBufferSize = 512 * 1024;
// Shortest gap between progress callbacks to the caller.
constexpr auto kReportEvery = std::chrono::milliseconds(250);

void GlobalInit() {
    static std::once_flag once;
    // curl_global_init must run before any handle is made; call_once runs it once per process,
    // whichever of FetchToFile or Transfer gets there first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Reads errno, so it must be called straight after the failing system call.
QString ErrnoText(const QString& path) {
    return QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

// What decides whether a part may be continued: the address it came from and the server's name for
// that version of the file.
struct PartInfo {
    QString url;
    QString validator;
};

// A missing or unreadable file gives an empty url and validator, which FetchToFile takes as
// nothing to resume. Other lines are ignored, and a later repeat of a key overwrites an earlier
// one.
PartInfo ReadInfo(const QString& path) {
    PartInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return info;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("url=")) info.url = QString::fromUtf8(line.mid(4));
        if (line.startsWith("validator=")) info.validator = QString::fromUtf8(line.mid(10));
    }
    return info;
}

void WriteInfo(const QString& path, const PartInfo& info) {
    // QSaveFile replaces the file only on commit, so an interrupted write leaves the old info in
    // place; if it cannot open, nothing is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("url=" + info.url.toUtf8() + "\nvalidator=" + info.validator.toUtf8() + "\n");
    file.commit();
}

bool HasControlCharacter(const QString& text) {
    // Rejects C0 controls and DEL, such as a tab or newline inside the address.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// Empty when the address may be fetched, else why not.
QString RefuseAddress(const QString& url) {
    if (HasControlCharacter(url)) return QStringLiteral("the address holds a control character");
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("only http and https addresses can be fetched");
    // libcurl would read "http:///name" as the host "name".
    if (address.host().isEmpty()) return QStringLiteral("the address names no host");
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.toUtf8().constData(), 0) != CURLUE_OK)
        return QStringLiteral("not a valid address");
    char* host = nullptr;
    const bool hasHost = curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    return hasHost ? QString() : QStringLiteral("the address names no host");
}

// One request and its answer, written into the part file.
struct Attempt {
    // In.
    QString url;
    QString partPath;
    QString infoPath;
    // Owned by FetchToFile; an Attempt only writes to it, seeks it and truncates it.
    int fd = -1;
    qint64 resumeFrom = 0;  // 0: the whole file
    const FetchOptions* options = nullptr;
    // Set only while Run executes; BeginBody reads the response status through it.
    CURL* curl = nullptr;

    // The headers of the answer being read (a redirect's are replaced by the next answer's).
    QByteArray etag, lastModified, contentRange;

    // Out.
    bool bodyStarted = false;
    // Also set on a 416 answer while resuming; either way FetchToFile retries from byte 0.
    bool restart = false;   // the server did not continue where the part ends
    bool stalled = false;
    QString failure;        // a reason found by the callbacks
    qint64 written = 0;     // this attempt's bytes
    // Stays -1 until the answer gives a Content-Length.
    qint64 total = -1;

    // Stamped when the object is built; FetchToFile's Attempt{} resets these clocks each round.
    Clock::time_point started = Clock::now();
    Clock::time_point lastByte = started;
    Clock::time_point lastReport = started;
    curl_off_t lastCount = 0;

    Progress Now() const {
        Progress p;
        // The received count includes the resumed part, but the rate uses only this attempt's
        // bytes. Resuming at 1000 with 500 written in 2 s gives received 1500 and 250 bytes per
        // second.
        p.received = resumeFrom + written;
        p.total = total;
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        p.bytesPerSecond = seconds > 0 ? double(written) / seconds : 0;
        return p;
    }

    QString Validator() const {
        // A weak tag names the meaning, not the bytes: a range cannot be taken against it.
        if (!etag.isEmpty() && !etag.startsWith("W/")) return QString::fromLatin1(etag);
        // This may be empty, and an empty validator stops a later resume, since FetchToFile
        // requires one.
        return QString::fromLatin1(lastModified);
    }

    // The first body byte: the answer's status and range decide where it goes.
    bool BeginBody() {
        bodyStarted = true;
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Any non-2xx answer that still brings a body ends the transfer here.
        if (status < 200 || status > 299) {
            failure = QStringLiteral("the server answered %1").arg(status);
            return false;
        }
        qint64 at = 0;
        if (status == 206) {
            // "bytes START-END/TOTAL"
            const QByteArray range = contentRange.trimmed();
            const qsizetype dash = range.indexOf('-');
            // "bytes 1000-1999/2000" puts the dash at 10, so mid(6, 4) gives 1000, which must
            // equal resumeFrom. dash > 6 requires at least one start digit.
            bool ok = range.startsWith("bytes ") && dash > 6;
            at = ok ? range.mid(6, dash - 6).trimmed().toLongLong(&ok) : 0;
            if (!ok || resumeFrom == 0 || at != resumeFrom) {
                restart = true;
                failure = QStringLiteral("the server sent a range that was not asked for");
                return false;
            }
        } else {
            // A 200 answer to a ranged request is the whole file, so writing restarts at byte 0
            // and resumedAt later reports 0.
            resumeFrom = 0;
        }
        // Truncating at the offset drops whatever lies beyond it, or the whole old part on a 200
        // answer. The fd has no O_APPEND, so writes go where this seek leaves them.
        if (::ftruncate(fd, at) != 0 || ::lseek(fd, at, SEEK_SET) != at) {
            failure = ErrnoText(partPath);
            return false;
        }
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            total = at + length;
        // The info is written only once a 2xx body starts, so it always matches the bytes now in
        // the part.
        WriteInfo(infoPath, {url, Validator()});
        return true;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& a = *static_cast<Attempt*>(self);
        const size_t n = size * count;
        const QByteArray line(data, qsizetype(n));
        a.lastByte = Clock::now();
        // Each answer, redirects included, starts with a status line; clearing here leaves only
        // the final answer's headers. Returning n tells libcurl to continue.
        if (line.startsWith("HTTP/")) {
            a.etag.clear();
            a.lastModified.clear();
            a.contentRange.clear();
            return n;
        }
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a name, such as the blank line that ends the headers.
        if (colon <= 0) return n;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "etag") a.etag = value;
        else if (name == "last-modified") a.lastModified = value;
        else if (name == "content-range") a.contentRange = value;
        return n;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& a = *static_cast<Attempt*>(self);
        const size_t n = size * count;
        // Returning CURL_WRITEFUNC_ERROR makes curl_easy_perform fail with a write error.
        if (!a.bodyStarted && !a.BeginBody()) return CURL_WRITEFUNC_ERROR;
        // Loops on short writes and on EINTR until the whole chunk is on disk.
        for (size_t done = 0; done < n;) {
            const ssize_t w = ::write(a.fd, data + done, n - done);
            if (w < 0) {
                if (errno == EINTR) continue;
                a.failure = ErrnoText(a.partPath);
                return CURL_WRITEFUNC_ERROR;
            }
            done += size_t(w);
        }
        a.written += qint64(n);
        return n;
    }

    // libcurl calls this often, even without new data; returning nonzero aborts the transfer.
    static int OnProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
        auto& a = *static_cast<Attempt*>(self);
        const FetchOptions& o = *a.options;
        if (o.cancel && o.cancel->load()) {
            a.failure = QStringLiteral("cancelled");
            return 1;
        }
        const auto now = Clock::now();
        if (received != a.lastCount) {
            a.lastCount = received;
            a.lastByte = now;
        } else if (now - a.lastByte >= std::chrono::seconds(o.stallSeconds)) {
            a.stalled = true;
            a.failure = QStringLiteral("no data for %1 seconds").arg(o.stallSeconds);
            return 1;
        }
        // Reports start only after the body starts and come at most every 250 ms.
        if (o.progress && a.bodyStarted && now - a.lastReport >= kReportEvery) {
            a.lastReport = now;
            o.progress(a.Now());
        }
        return 0;
    }

    // The request; CURLE_OK only when a whole 2xx answer has been written.
    CURLcode Run(QString* reason) {
        // Each attempt gets a fresh handle, freed when Run returns.
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
        if (!handle) {
            *reason = QStringLiteral("cannot start the transfer");
            return CURLE_FAILED_INIT;
        }
        curl = handle.get();
        // libcurl writes a readable message here on failure; it is preferred over
        // curl_easy_strerror below.
        char errors[CURL_ERROR_SIZE] = {};
        const QByteArray address = url.toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        // Only http and https are allowed, for redirect targets too.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
        // A status of 400 or above ends curl_easy_perform as CURLE_HTTP_RETURNED_ERROR, handled
        // below.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Stops libcurl from using signals, needed on a worker thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBufferSize);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "download/1.0");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
        // The connect timeout reuses the stall limit.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(options->stallSeconds));
        // Extra trust anchors come from SSL_CERT_FILE, beside the system's own.
        const QByteArray extraAnchors = qgetenv("SSL_CERT_FILE");
        // CAINFO takes the extra file while CAPATH keeps the system folder, either libcurl's
        // built-in one or /etc/ssl/certs, so both are searched.
        if (!extraAnchors.isEmpty()) {
            char* systemFolder = nullptr;
            curl_easy_getinfo(curl, CURLINFO_CAPATH, &systemFolder);
            const QByteArray folder = systemFolder ? QByteArray(systemFolder) : QByteArray("/etc/ssl/certs");
            curl_easy_setopt(curl, CURLOPT_CAINFO, extraAnchors.constData());
            curl_easy_setopt(curl, CURLOPT_CAPATH, folder.constData());
        }
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Attempt::OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Attempt::OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Attempt::OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        // Without this the progress callback is never called, and neither cancel nor stall
        // detection works.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

        std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
        QByteArray range;
        if (resumeFrom > 0) {
            // "1000-" asks for everything from byte 1000 on.
            range = QByteArray::number(resumeFrom) + '-';
            curl_easy_setopt(curl, CURLOPT_RANGE, range.constData());
            // The server sends the rest only while its file is the one the part came from.
            const QByteArray ifRange = "If-Range: " + ReadInfo(infoPath).validator.toLatin1();
            headers.reset(curl_slist_append(nullptr, ifRange.constData()));
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        }

        const CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK && !bodyStarted) {
            // An empty body never reaches OnBody.
            if (status < 200 || status > 299 || status == 206) {
                *reason = QStringLiteral("the server answered %1").arg(status);
                return CURLE_HTTP_RETURNED_ERROR;
            }
            resumeFrom = 0;
            if (::ftruncate(fd, 0) != 0) {
                *reason = ErrnoText(partPath);
                return CURLE_WRITE_ERROR;
            }
        }
        // 416 while resuming means the server cannot serve from the part's end, so the next round
        // starts over.
        if (code == CURLE_HTTP_RETURNED_ERROR && status == 416 && resumeFrom > 0) restart = true;
        if (code != CURLE_OK) {
            // The reason comes from a callback's own failure first, then the HTTP status, then
            // libcurl's buffer, then curl_easy_strerror.
            if (!failure.isEmpty())
                *reason = failure;
            else if (code == CURLE_HTTP_RETURNED_ERROR)
                *reason = QStringLiteral("the server answered %1").arg(status);
            else
                *reason = QString::fromUtf8(errors[0] ? errors : curl_easy_strerror(code)).trimmed();
        }
        // Cleared because the handle is freed as Run returns.
        curl = nullptr;
        return code;
    }
};

}  // namespace

int StallSecondsFromEnvironment() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KOV_DOWNLOAD_STALL_SECONDS", &ok);
    // "30" gives 30; unset, "0", "-5" or "abc" give 60.
    return ok && seconds > 0 ? seconds : 60;
}

QString SizeText(double bytes) {
    // Units are 1024-based: 1572864 gives "1.5 MB"; 1536 gives "2 KB", with no decimals at that
    // step.
    if (bytes >= 1024.0 * 1024 * 1024) return QString::number(bytes / (1024.0 * 1024 * 1024), 'f', 2) + QStringLiteral(" GB");
    if (bytes >= 1024.0 * 1024) return QString::number(bytes / (1024.0 * 1024), 'f', 1) + QStringLiteral(" MB");
    if (bytes >= 1024.0) return QString::number(bytes / 1024.0, 'f', 0) + QStringLiteral(" KB");
    return QString::number(qint64(bytes)) + QStringLiteral(" bytes");
}

FetchResult FetchToFile(const QString& url, const QString& outputName, const FetchOptions& options) {
    FetchResult result;
    // The output name as a desk may write it: backslashes, any letter case of existing folders.
    const QString outputPath = MapPath(outputName);
    result.reason = RefuseAddress(url);
    if (!result.reason.isEmpty()) return result;
    // Refused before any part file is created.
    if (QFileInfo(outputPath).isDir()) {
        result.reason = QStringLiteral("%1 is a folder").arg(outputPath);
        return result;
    }
    GlobalInit();

    const QString partPath = outputPath + QStringLiteral(".part");
    const QString infoPath = partPath + QStringLiteral(".info");
    const QByteArray partName = QFile::encodeName(partPath);
    // No O_TRUNC, so an existing part survives to be resumed.
    const int fd = ::open(partName.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.reason = ErrnoText(partPath);
        return result;
    }
    struct stat st {};
    const qint64 partSize = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    const PartInfo info = ReadInfo(infoPath);
    // A fresh, empty part gives 0 here even when the info matches, so the whole file is fetched.
    qint64 resumeFrom = info.url == url && !info.validator.isEmpty() ? partSize : 0;

    CURLcode code = CURLE_OK;
    Attempt attempt;
    // At most two rounds: the second runs only when the first asked to resume and set restart. For
    // example, resuming at 5000 and getting 416 runs a second round from 0.
    for (int round = 0; round < 2; ++round) {
        // Resets every field, clocks and counters included, before the next round.
        attempt = Attempt{};
        attempt.url = url;
        attempt.partPath = partPath;
        attempt.infoPath = infoPath;
        attempt.fd = fd;
        attempt.resumeFrom = resumeFrom;
        attempt.options = &options;
        result.reason.clear();
        code = attempt.Run(&result.reason);
        // The part could not be continued: the next round fetches the whole file.
        if (code == CURLE_OK || !attempt.restart || resumeFrom == 0) break;
        resumeFrom = 0;
    }
    // A last report, since the callback's reports are rate-limited and may miss the end.
    if (options.progress && attempt.bodyStarted) options.progress(attempt.Now());

    // The descriptor is closed before the rename so the output is complete; a close error counts
    // as failure.
    if (code == CURLE_OK && ::close(fd) == 0) {
        // On one filesystem, rename replaces any existing output file in a single step.
        if (::rename(partName.constData(), QFile::encodeName(outputPath).constData()) != 0) {
            result.reason = ErrnoText(outputPath);
            return result;
        }
        QFile::remove(infoPath);
        result.whole = true;
        result.reason.clear();
        result.bytes = QFileInfo(outputPath).size();
        // Taken from the attempt, where a 200 answer has already reset it to 0.
        result.resumedAt = attempt.resumeFrom;
        return result;
    }
    if (code == CURLE_OK) result.reason = ErrnoText(partPath);
    else ::close(fd);
    // Nothing worth continuing.
    if (QFileInfo(partPath).size() == 0) {
        QFile::remove(partPath);
        QFile::remove(infoPath);
    }
    return result;
}

Transfer::Transfer(const QString& url, const QString& outputPath, int stallSeconds) {
    GlobalInit();
    // The thread captures this, so the Transfer must not move, and copying is deleted. cancel_,
    // mutex_, latest_ and result_ are declared before thread_, so they exist before the thread
    // starts.
    thread_ = std::thread([this, url, outputPath, stallSeconds] {
        FetchOptions options;
        options.stallSeconds = stallSeconds;
        options.cancel = &cancel_;
        options.progress = [this](const Progress& p) {
            const std::lock_guard lock(mutex_);
            latest_ = p;
        };
        // result_ is written before done_ is set; Result joins before reading it, so the read sees
        // the finished value.
        result_ = FetchToFile(url, outputPath, options);
        done_ = true;
    });
}

Transfer::~Transfer() {
    // Blocks until FetchToFile sees the cancel at its next progress callback and returns.
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

std::optional<Progress> Transfer::Latest() const {
    // The worker writes latest_ under the same lock.
    const std::lock_guard lock(mutex_);
    return latest_;
}

FetchResult Transfer::Result() {
    // Joins on the first call; later calls just return the stored result.
    if (thread_.joinable()) thread_.join();
    return result_;
}

}  // namespace kov::download
