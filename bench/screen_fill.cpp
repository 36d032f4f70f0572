// screen_fill: a process of 399 buttons, 399 labels and 399 text boxes opened offscreen up to the
// shown window, against plain Qt creating the same 1,197 widgets with the same geometry.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchScreen.h"
#include "core/runtime/Runtime.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "ui/QtPlatform.h"

namespace {

constexpr int kPerKind = 399;
constexpr int kRounds = 9;

struct Place {
    int left, top, width, height;  // twips
};

// Items sit on a grid of 20 columns 900 twips apart; each row is 1200 twips high and holds three
// 400-twip bands, kind 0 for buttons, 1 for labels and 2 for text boxes. For example, kind 2 with
// i = 25 lands at column 5, row 1: left 4500, top 2000, 850 by 350.
Place PlaceOf(int kind, int i) {
    const int column = i % 20;
    const int row = i / 20;
    return {column * 900, row * 1200 + kind * 400, 850, 350};
}

// One window line, then a button, label and text box line for each index, each giving height,
// left, top and width in that order.
QString ProcessText() {
    QStringList lines{QStringLiteral("winspec=,white,black,arial,9,0,9000,0,0,12000,")};
    for (int i = 0; i < kPerKind; ++i) {
        const Place b = PlaceOf(0, i), l = PlaceOf(1, i), t = PlaceOf(2, i);
        lines << QStringLiteral("butnspec=b%1,tip %1,Button %1,green,arial,9,0,%2,%3,%4,%5,msgbox=%1,,")
                     .arg(i)
                     .arg(b.height)
                     .arg(b.left)
                     .arg(b.top)
                     .arg(b.width);
        lines << QStringLiteral("lblspec=l%1,Label %1,trans,arial,9,0,black,0,0,%2,%3,%4,%5,,,")
                     .arg(i)
                     .arg(l.height)
                     .arg(l.left)
                     .arg(l.top)
                     .arg(l.width);
        lines << QStringLiteral("txtspec=t%1,,white,black,arial,9,,,,%2,%3,%4,%5,0,0,,,,,,,text %1,,")
                     .arg(i)
                     .arg(t.height)
                     .arg(t.left)
                     .arg(t.top)
                     .arg(t.width);
    }
    // Lines are joined with CRLF and the last one is also ended.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Each twip value is converted on its own with the same conversion the screen uses.
QRect Pixels(const Place& p) {
    using kov::screen::ToPixels;
    return QRect(ToPixels(p.left), ToPixels(p.top), ToPixels(p.width), ToPixels(p.height));
}

// The timer covers creating, showing and processing events, and also destroying the window when
// the block ends.
double Reference() {
    QElapsedTimer timer;
    timer.start();
    {
        QWidget window;
        window.resize(kov::screen::ToPixels(12000), kov::screen::ToPixels(9000));
        // The widgets sit in an inner widget sized to the window after they are all created.
        auto* inner = new QWidget(&window);
        for (int i = 0; i < kPerKind; ++i) {
            auto* button = new QPushButton(QStringLiteral("Button %1").arg(i), inner);
            button->setGeometry(Pixels(PlaceOf(0, i)));
            auto* label = new QLabel(QStringLiteral("Label %1").arg(i), inner);
            label->setGeometry(Pixels(PlaceOf(1, i)));
            auto* text = new QPlainTextEdit(QStringLiteral("text %1").arg(i), inner);
            text->setGeometry(Pixels(PlaceOf(2, i)));
        }
        inner->resize(window.size());
        window.show();
        QCoreApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The process file lives in a temporary folder removed on exit.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fill.prc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(ProcessText().toUtf8());
    file.close();

    kov::QtPlatform platform;
    // The same round count and timing helper as the other screen benches apply to the process file
    // and the plain Qt side.
    bench::CompareInRounds("screen_fill", kRounds, [&] { return bench::TimeScreenOpen(path, platform); },
                           [&] { return Reference(); });
    return 0;
}
