// check_large: kov --check of a process file of 1,197 objects against kov opening the same file
// offscreen up to its first shown screen, in the same run. Medians over interleaved runs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <climits>
#include <unistd.h>

#include "BenchTools.h"

namespace {

constexpr int kRounds = 7;

// 399 labels, 399 text boxes and 399 buttons (each kind's limit), in rows across a large window.
void WriteLargeProcess(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "winspec=,white,black,Tahoma,9,0,20000,0,0,30000,\r\n";
    for (int i = 0; i < 399; ++i) {
        const int left = (i % 20) * 1400, top = (i / 20) * 900;
        out << "lblspec=,Label " << i << ",trans,Tahoma,8,0,black,0,0,250," << left << ',' << top
            << ",1300,,tip " << i << ",\r\n";
        out << "txtspec=t" << i << ",tip,white,black,Tahoma,8,0,0,0,250," << left << ',' << top + 260
            << ",1300,0,0,0,0,,,msgbox=mem0|,,text " << i << ",,\r\n";
        out << "butnspec=,tip " << i << ",Go " << i << ",lightgray,Tahoma,8,0,250," << left << ',' << top + 540
            << ",1300,msgbox=button " << i << "|cmd=SHOW|,,\r\n";
    }
    out << "cmdspec=SHOW|caption=shown|\r\n";
}

double Timed(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int status = bench::RunShell(command.c_str());
    if (status != 0) {
        std::fprintf(stderr, "check_large: failed (%d): %s\n", status, command.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    char resolved[PATH_MAX];
    const std::string folder = realpath(argc > 1 ? argv[1] : "build/bin", resolved) ? resolved : "build/bin";
    // kov leaves its path marker in the current folder: run in a scratch one.
    char scratch[] = "/tmp/kov-check-large-XXXXXX";
    if (!mkdtemp(scratch) || chdir(scratch) != 0) return 1;
    const std::string process = std::string(scratch) + "/large.prc";
    WriteLargeProcess(process);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KOV_HOME", folder.c_str(), 1);

    const std::string kov = "'" + folder + "/kov' ";
    const std::string check = kov + "--check '" + process + "' > /dev/null";
    const std::string open = "KOV_EXIT_WHEN_SHOWN=1 KOV_BATCH=1 " + kov + "'" + process + "' > /dev/null 2>&1";
    Timed(check);
    Timed(open);
    std::vector<double> ours, reference;
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(Timed(check));
        reference.push_back(Timed(open));
    }
    const double a = bench::Median(ours), b = bench::Median(reference);
    std::printf("check_large %.2f %.2f %.2f\n", a, b, a / b);
    std::remove(process.c_str());
    std::remove((std::string(scratch) + "/_kovpath.dat").c_str());
    rmdir(scratch);
    return 0;
}
