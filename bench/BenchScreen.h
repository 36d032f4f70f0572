#pragma once
// A screen on the real Qt platform for the benchmarks that fill objects: the folder with the test
// data set made current, every command registered, the process file written and opened.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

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

}  // namespace bench
