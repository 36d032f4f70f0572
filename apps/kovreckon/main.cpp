// kovreckon: the memory calculator.
#include <QApplication>
#include <QCoreApplication>

#include "apps/kovreckon/KovreckonWindow.h"
#include "ui/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kov::QtPlatform platform;
    QString folder = qEnvironmentVariable("KOV_HOME");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    kov::KovreckonWindow window(platform, folder);
    platform.SetOwnerWindow(&window);
    window.show();
    return app.exec();
}
