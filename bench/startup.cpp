// startup and memory: kov on the demo up to its first shown screen, against a minimal Qt Widgets
// program showing one window; kovdays and kovorbs to their first shown frame against the same (this program, called with --reference). Wall time and peak resident
// memory of each child, medians over interleaved runs.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>

extern char** environ;

namespace {

constexpr int kRounds = 9;

struct ChildRun {
    double milliseconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

ChildRun Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
        Run(ours);
        Run(reference);
        std::vector<double> ourTimes, referenceTimes;
        std::vector<long> ourMemory, referenceMemory;
        for (int round = 0; round < kRounds; ++round) {
            const ChildRun a = Run(ours);
            const ChildRun b = Run(reference);
            if (!a.ok || !b.ok) {
                std::fprintf(stderr, "%s: a run failed (ours %d, reference %d)\n", name, a.ok, b.ok);
                return false;
            }
            ourTimes.push_back(a.milliseconds);
            referenceTimes.push_back(b.milliseconds);
            ourMemory.push_back(a.peakKilobytes);
            referenceMemory.push_back(b.peakKilobytes);
        }
        const double t1 = Median(ourTimes), t2 = Median(referenceTimes);
        std::printf("%s %.2f %.2f %.2f\n", name, t1, t2, t1 / t2);
        if (memory) {
            const long m1 = Median(ourMemory), m2 = Median(referenceMemory);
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
