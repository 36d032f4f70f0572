// web_first_page: kov with one web object on a local page, from its start to the page loaded (its
// trace line "web: 1 loaded ..."), against a minimal QWebEngineView program loading the same page
// (this program, called with --reference, which prints "loaded"). Each child is ended once its line
// shows; medians over interleaved runs.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <climits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchTools.h"

extern char** environ;

namespace {

constexpr int kRounds = 5;
constexpr int kLimitSeconds = 60;

int Reference(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(640, 460);
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool) {
        std::fputs("loaded\n", stderr);
        std::fflush(stderr);
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
    view.show();
    return app.exec();
}

// Milliseconds from the start of the child to the first line of its standard error holding marker;
// -1 when it never came. The child is ended either way.
double TimeToLine(const std::vector<std::string>& arguments, const std::string& marker) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    alarm(kLimitSeconds);  // a child that never loads ends the benchmark rather than hanging it
    double ms = -1;
    std::string line;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.find(marker) != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        line.clear();
    }
    alarm(0);
    kill(pid, SIGKILL);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--reference") return Reference(argc, argv);
    char resolved[PATH_MAX];
    const std::string folder = realpath(argc > 1 ? argv[1] : "build/bin", resolved) ? resolved : "build/bin";
    const std::string self = realpath(argv[0], resolved) ? resolved : argv[0];
    // kov leaves its path marker in the current folder: run the children in a scratch one, with the
    // page and the process file there too.
    char scratch[] = "/tmp/kov-web-XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0) return 1;
    const std::string page = std::string(scratch) + "/page.htm";
    std::ofstream(page) << "<html><head><title>Bench</title></head><body><h1>A local page</h1><p>"
                        << std::string(2000, 'x') << "</p></body></html>\n";
    const std::string process = std::string(scratch) + "/web.prc";
    std::ofstream(process) << "winspec=,white,black,tahoma,9,0,6900,0,0,9600,\r\n"
                           << "webspec=" << page << ",white,6800,0,0,9500,, line,tahoma,9,0,url,,,,9,0,title,,,8,0,,,,0\r\n"
                           << "prespec=caption=web bench\r\n";
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KOV_HOME", folder.c_str(), 1);
    setenv("KOV_TRACE", "1", 1);
    // The engine's sandbox cannot start as root; both programs run the same way.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);

    const std::vector<std::string> ours{folder + "/kov", process};
    const std::vector<std::string> reference{self, "--reference", page};
    std::vector<double> oursMs, referenceMs;
    for (int i = 0; i < kRounds; ++i) {
        const double a = TimeToLine(ours, "web: 1 loaded");
        const double b = TimeToLine(reference, "loaded");
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "web_first_page: a child did not load the page\n");
            return 1;
        }
        oursMs.push_back(a);
        referenceMs.push_back(b);
    }
    const double o = bench::Median(oursMs);
    const double r = bench::Median(referenceMs);
    std::printf("web_first_page %.2f %.2f %.2f\n", o, r, o / r);
    return 0;
}
