// kovlite_startup: kovlite on a simple demo screen up to its first shown screen, against kov on the
// same screen in the same run. Wall time and peak resident memory of each child, medians over
// interleaved runs.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/ChildRun.h"

namespace {

constexpr int kRounds = 9;

}  // namespace

int main(int argc, char** argv) {
    char resolved[PATH_MAX];
    const std::string folder = realpath(argc > 1 ? argv[1] : "build/bin", resolved) ? resolved : "build/bin";
    // Both runtimes leave their path marker in the current folder: run them in a scratch one.
    char scratch[] = "/tmp/kovlite-startup-XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0) return 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KOV_EXIT_WHEN_SHOWN", "1", 1);
    setenv("KOV_HOME", folder.c_str(), 1);

    const std::string screen = "prcs/about.prc";
    const std::vector<std::string> ours{folder + "/kovlite", screen};
    const std::vector<std::string> reference{folder + "/kov", screen};
    bench::RunChild(ours);
    bench::RunChild(reference);
    std::vector<double> ourTimes, referenceTimes;
    std::vector<long> ourMemory, referenceMemory;
    for (int round = 0; round < kRounds; ++round) {
        const bench::ChildRun a = bench::RunChild(ours);
        const bench::ChildRun b = bench::RunChild(reference);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "kovlite_startup: a run failed (kovlite %d, kov %d)\n", a.ok, b.ok);
            return 1;
        }
        ourTimes.push_back(a.milliseconds);
        referenceTimes.push_back(b.milliseconds);
        ourMemory.push_back(a.peakKilobytes);
        referenceMemory.push_back(b.peakKilobytes);
    }
    const double t1 = bench::MedianOf(ourTimes), t2 = bench::MedianOf(referenceTimes);
    std::printf("kovlite_startup %.2f %.2f %.2f\n", t1, t2, t1 / t2);
    const long m1 = bench::MedianOf(ourMemory), m2 = bench::MedianOf(referenceMemory);
    std::printf("kovlite_memory_peak_kb %ld %ld %.2f\n", m1, m2, double(m1) / double(m2));
    std::remove((std::string(scratch) + "/_kovpath.dat").c_str());
    rmdir(scratch);
    return 0;
}
