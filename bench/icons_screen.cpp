// icons_screen: a process of 399 image buttons cycling through the listed built-in icons, opened
// offscreen up to the shown window, against plain Qt showing 399 push buttons with the same SVG
// files through QIcon. Both sides keep what they render (our icon cache, Qt's pixmap cache of one
// QIcon per name) and are timed after one warm-up round.
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "bench/BenchScreen.h"
#include "core/runtime/Runtime.h"
#include "screen/IconNames.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "ui/QtPlatform.h"

namespace {

constexpr int kButtons = 399;
constexpr int kRounds = 9;
constexpr int kSide = 480;  // twips: 32 pixels at 96 DPI
constexpr int kStep = 600;

QRect PlaceOf(int i) {
    return QRect((i % 20) * kStep, (i / 20) * kStep, kSide, kSide);
}

QString ProcessText(const QStringList& names) {
    QStringList lines{QStringLiteral("winspec=,white,black,arial,9,0,13000,0,0,12500,")};
    for (int i = 0; i < kButtons; ++i) {
        const QRect p = PlaceOf(i);
        lines << QStringLiteral("imgspec=,tip %1,%2,%3,%4,%5,msgbox=%1,,%6,,")
                     .arg(i)
                     .arg(p.height())
                     .arg(p.left())
                     .arg(p.top())
                     .arg(p.width())
                     .arg(names[i % names.size()]);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QRect Pixels(const QRect& twips) {
    using kov::screen::ToPixels;
    return QRect(ToPixels(twips.left()), ToPixels(twips.top()), ToPixels(twips.width()), ToPixels(twips.height()));
}

double Reference(const QStringList& names) {
    static QHash<QString, QIcon> icons;
    QElapsedTimer timer;
    timer.start();
    {
        QWidget window;
        window.resize(kov::screen::ToPixels(12500), kov::screen::ToPixels(13000));
        for (int i = 0; i < kButtons; ++i) {
            const QString& name = names[i % names.size()];
            auto found = icons.find(name);
            if (found == icons.end())
                found = icons.insert(name, QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg")));
            auto* button = new QPushButton(&window);
            button->setFlat(true);
            button->setToolTip(QStringLiteral("tip %1").arg(i));
            button->setGeometry(Pixels(PlaceOf(i)));
            button->setIcon(*found);
            button->setIconSize(button->size());
        }
        window.show();
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Picture names are looked up as files of the program folder first: a folder of its own.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const QStringList names = kov::screen::ListedIconNames();
    const QString path = folder.filePath(QStringLiteral("icons.prc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(ProcessText(names).toUtf8());
    file.close();

    kov::QtPlatform platform;
    bench::CompareInRounds("icons_screen", kRounds, [&] { return bench::TimeScreenOpen(path, platform); },
                           [&] { return Reference(names); });
    return 0;
}
