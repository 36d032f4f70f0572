// kov: the runtime that runs process files.
#include <QApplication>
#include <QCoreApplication>

#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "ui/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kov::Trace::InitFromEnvironment();
    kov::QtPlatform platform;
    kov::Runtime runtime(platform);
    runtime.SetProgramFolder(QCoreApplication::applicationDirPath());
    return 0;
}
