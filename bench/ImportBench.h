#pragma once
// What the two conversion benchmarks share: the timed alternation of the converter and the
// shell's own .import on the same rows, each into a fresh data set.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "bench/BenchTools.h"

namespace bench {

constexpr int kImportRuns = 3;

// ours and reference are shell command lines; each run starts without the data sets named.
inline int CompareImports(const char* name, const QByteArray& ours, const QByteArray& reference,
                          const QStringList& dataSets) {
    std::vector<double> our, ref;
    QElapsedTimer timer;
    for (int i = 0; i < kImportRuns; ++i) {
        for (const QString& dataSet : dataSets) QFile::remove(dataSet);
        timer.start();
        const int status = RunShell(ours);
        our.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        RunShell(reference);
        ref.push_back(timer.nsecsElapsed() / 1e6);
        if (status != 0) {
            std::fprintf(stderr, "%s: the converter failed (status %d)\n", name, status);
            return 1;
        }
    }
    const double o = Median(our), r = Median(ref);
    std::printf("%s %.2f ms %.2f ms %.2f\n", name, o, r, o / r);
    return 0;
}

}  // namespace bench
