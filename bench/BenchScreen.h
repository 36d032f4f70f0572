#pragma once
// A screen on the real Qt platform for the benchmarks that fill objects: the folder with the test
// data set made current, every command registered, the process file written and opened.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench/BenchTools.h"
#include "core/commands/CoreCommands.h"
#include "core/runtime/ProgramSetup.h"
#include "core/runtime/Runtime.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "ui/QtPlatform.h"

namespace bench {

inline bool WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class BenchScreen {
public:
    BenchScreen() : runtime(platform), screen(runtime) {
        kov::setup::KeepLargeBuffers();  // as kov does
        if (folder.isValid()) QDir::setCurrent(folder.path());
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        kov::RegisterCoreCommands(runtime.dispatcher());
        kov::RegisterScreenCommands(runtime.dispatcher(), screen);
    }
    ~BenchScreen() { runtime.SetScreen(nullptr); }

    // Writes the process file and opens it, with data.db3 of the folder as the current data set.
    bool Open(const QByteArray& lines) {
        if (!folder.isValid() || !WriteFile(QStringLiteral("fill.prc"), lines) ||
            !screen.ScreenFileOpen(folder.filePath(QStringLiteral("fill.prc")))) {
            std::fprintf(stderr, "the screen did not open\n");
            return false;
        }
        runtime.state().currentDataSet = QStringLiteral("data.db3");
        return true;
    }

    QTemporaryDir folder;
    kov::QtPlatform platform;
    kov::Runtime runtime;
    kov::ScreenGen screen;
};

// Milliseconds from a fresh runtime to its screen opened on path and painted once, the screen and
// runtime gone again; the program folder is the file's.
inline double TimeScreenOpen(const QString& path, kov::QtPlatform& platform) {
    QElapsedTimer timer;
    timer.start();
    {
        kov::Runtime runtime(platform);
        kov::ScreenGen screen(runtime);
        runtime.SetProgramFolder(QFileInfo(path).absolutePath());
        runtime.SetScreen(&screen);
        screen.ScreenFileOpen(path);
        QCoreApplication::processEvents();
        runtime.SetScreen(nullptr);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// One unmeasured run of each first (neither side pays for the first font and style loading), then
// rounds of both in turn; prints "name ours reference ratio" from the medians.
inline void CompareInRounds(const char* name, int rounds, const std::function<double()>& ours,
                            const std::function<double()>& reference) {
    ours();
    reference();
    std::vector<double> a, b;
    for (int round = 0; round < rounds; ++round) {
        a.push_back(ours());
        b.push_back(reference());
    }
    const double oursMedian = Median(a), referenceMedian = Median(b);
    std::printf("%s %.2f %.2f %.2f\n", name, oursMedian, referenceMedian, oursMedian / referenceMedian);
}

}  // namespace bench
