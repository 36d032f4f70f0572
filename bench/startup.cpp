// startup and memory: kov on the demo up to its first shown screen, against a minimal Qt Widgets
// program showing one window (this program, called with --reference); kovdays and kovorbs to their
// first shown frame against the same. Wall time and peak resident
// memory of each child, medians over interleaved runs.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/ChildRun.h"

namespace {

using bench::ChildRun;
using bench::MedianOf;
using bench::RunChild;

constexpr int kRounds = 9;

int Reference(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 460);
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--reference") return Reference(argc, argv);
    char resolved[PATH_MAX];
    const std::string folder = realpath(argc > 1 ? argv[1] : "build/bin", resolved) ? resolved : "build/bin";
    const std::string self = realpath(argv[0], resolved) ? resolved : argv[0];
    // kov leaves its path marker in the current folder: run the children in a scratch one.
    char scratch[] = "/tmp/kov-startup-XXXXXX";
    if (mkdtemp(scratch) && chdir(scratch) != 0) return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KOV_EXIT_WHEN_SHOWN", "1", 1);
    setenv("KOV_HOME", folder.c_str(), 1);

    const std::vector<std::string> reference{self, "--reference"};
    // Each program against the same minimal window, interleaved round by round.
    const auto compare = [&](const char* name, const std::vector<std::string>& ours, bool memory) {
        RunChild(ours);
        RunChild(reference);
        std::vector<double> ourTimes, referenceTimes;
        std::vector<long> ourMemory, referenceMemory;
        for (int round = 0; round < kRounds; ++round) {
            const ChildRun a = RunChild(ours);
            const ChildRun b = RunChild(reference);
            if (!a.ok || !b.ok) {
                std::fprintf(stderr, "%s: a run failed (ours %d, reference %d)\n", name, a.ok, b.ok);
                return false;
            }
            ourTimes.push_back(a.milliseconds);
            referenceTimes.push_back(b.milliseconds);
            ourMemory.push_back(a.peakKilobytes);
            referenceMemory.push_back(b.peakKilobytes);
        }
        const double t1 = MedianOf(ourTimes), t2 = MedianOf(referenceTimes);
        std::printf("%s %.2f %.2f %.2f\n", name, t1, t2, t1 / t2);
        if (memory) {
            const long m1 = MedianOf(ourMemory), m2 = MedianOf(referenceMemory);
            std::printf("memory_peak_kb %ld %ld %.2f\n", m1, m2, double(m1) / double(m2));
        }
        return true;
    };
    if (!compare("startup", {folder + "/kov"}, true)) return 1;
    if (!compare("kovdays_startup", {folder + "/kovdays"}, false)) return 1;
    if (!compare("kovorbs_startup", {folder + "/kovorbs", "/S", "10"}, false)) return 1;
    std::remove((std::string(scratch) + "/_kovpath.dat").c_str());
    rmdir(scratch);
    return 0;
}
