#pragma once
// What the benchmark programs share: starting a shell command line and waiting for it, and the
// median of the timed runs.
#include <spawn.h>
#include <sys/wait.h>

#include <QByteArray>
#include <algorithm>
#include <vector>

extern char** environ;

namespace bench {

// "/bin/sh -c command", waited for; its wait status, -1 when it could not start.
inline int RunShell(const QByteArray& command) {
    char sh[] = "sh";
    char dashC[] = "-c";
    char* argv[] = {sh, dashC, const_cast<char*>(command.constData()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace bench
