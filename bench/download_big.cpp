// download_big: a 200 MB file from the local test server, download against `curl -o` of the same
// address, interleaved, medians. A second line: the bytes a resumed transfer fetched against the
// half it should have needed.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "bench/BenchTools.h"
#include "tests/support/http_server.h"

namespace {

constexpr int kRounds = 5;
// 200 << 20 is 209,715,200 bytes; the size is part of the address, and every finished file is
// compared against it.
constexpr qint64 kSize = 200LL << 20;

// Looks in the current folder first, then two levels above the bin folder; an empty result stops
// main with a message.
QString ServerScript(const QString& bin) {
    for (const QString& candidate : {QDir::current().filePath(QStringLiteral("tests/support/http_server.py")),
                                     QDir(bin).filePath(QStringLiteral("../../tests/support/http_server.py"))})
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    return {};
}

// Shell single quoting: each embedded quote closes, escapes and reopens, so a'b becomes 'a'\''b'.
QByteArray Quoted(const QString& text) { return "'" + text.toUtf8().replace("'", "'\\''") + "'"; }

// Milliseconds, or -1 when the command failed.
double Timed(const QByteArray& command) {
    QElapsedTimer clock;
    clock.start();
    const int status = bench::RunShell(command);
    return status == 0 ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without an argument the bin folder is build/bin under the current folder, made absolute so
    // the quoted paths work from any folder.
    const QString bin = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/bin")).absolutePath();
    const QString script = ServerScript(bin);
    if (script.isEmpty()) {
        std::fprintf(stderr, "download_big: tests/support/http_server.py not found (run from the source folder)\n");
        return 1;
    }
    kov::test::HttpTestServer server(script, {QStringLiteral("--idle"), QStringLiteral("120")});
    QTemporaryDir scratch;
    if (!server.Started() || !scratch.isValid()) {
        std::fprintf(stderr, "download_big: the test server did not start\n");
        return 1;
    }
    const QString url = server.Url(QStringLiteral("/data/%1").arg(kSize));
    const QString ourFile = scratch.filePath(QStringLiteral("ours.bin"));
    const QString curlFile = scratch.filePath(QStringLiteral("curl.bin"));
    const QByteArray ours = "KOV_BATCH=1 QT_QPA_PLATFORM=offscreen " + Quoted(bin + QStringLiteral("/download")) + " " +
                            Quoted(url) + " " + Quoted(ourFile) + " 2>/dev/null";
    const QByteArray reference = "curl -s -f -o " + Quoted(curlFile) + " " + Quoted(url);

    // One of each to warm the caches, then interleaved rounds, each side first in turn.
    Timed(ours);
    Timed(reference);
    std::vector<double> ourTimes, curlTimes;
    for (int round = 0; round < kRounds; ++round) {
        double a = 0, b = 0;
        // Even rounds time ours first and odd rounds curl first, so neither side always runs right
        // after the other.
        if (round % 2 == 0) {
            a = Timed(ours);
            b = Timed(reference);
        } else {
            b = Timed(reference);
            a = Timed(ours);
        }
        // A zero exit is not enough: both files must be exactly kSize bytes after every round, or
        // the benchmark fails.
        if (a < 0 || b < 0 || QFileInfo(ourFile).size() != kSize || QFileInfo(curlFile).size() != kSize) {
            std::fprintf(stderr, "download_big: a run failed (download %.0f, curl %.0f)\n", a, b);
            return 1;
        }
        ourTimes.push_back(a);
        curlTimes.push_back(b);
    }
    const double t1 = bench::Median(ourTimes), t2 = bench::Median(curlTimes);
    std::printf("download_big %.2f %.2f %.2f\n", t1, t2, t1 / t2);

    // Cut at half, then resumed: the server counts what the second run fetched.
    const QString cutUrl = server.Url(QStringLiteral("/cutonce/%1").arg(kSize));
    const QByteArray cut = "KOV_BATCH=1 QT_QPA_PLATFORM=offscreen " + Quoted(bin + QStringLiteral("/download")) + " " +
                           Quoted(cutUrl) + " " + Quoted(scratch.filePath(QStringLiteral("cut.bin"))) + " 2>/dev/null";
    // Counting the requests before the cut runs lets the lines these two runs add be told apart.
    const int before = int(server.Requests().size());
    // The first run's status is ignored; only the second, which resumes the file, must succeed and
    // leave it whole.
    bench::RunShell(cut);
    const bool whole = bench::RunShell(cut) == 0 && QFileInfo(scratch.filePath(QStringLiteral("cut.bin"))).size() == kSize;
    const QStringList requests = server.Requests(before + 2);
    const QString last = requests.size() >= before + 2 ? requests.last() : QString();
    // Reads the number after the last "sent=" in the newest request line; -1 when the resumed file
    // was not whole.
    const qint64 fetched = whole ? last.mid(last.lastIndexOf(QLatin1String("sent=")) + 5).toLongLong() : -1;
    // A perfect resume prints 104857600 104857600 1.00; refetching from the start would show about
    // 2.00.
    std::printf("download_resume_bytes %lld %lld %.2f\n", fetched, kSize / 2, double(fetched) / double(kSize / 2));
    return whole ? 0 : 1;
}
