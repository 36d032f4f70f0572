// list_load: listload= of a file of 100,000 lines into a shown list box, against QListWidget::addItems
// of the same lines into a shown list widget of the same size. Runs alternate so that noise of the
// shared machine falls on both alike.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QListWidget>
#include <cstdio>
#include <vector>

#include "bench/BenchScreen.h"
#include "core/runtime/Runtime.h"

namespace {

constexpr int kLines = 100000;
constexpr int kRuns = 7;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchScreen bench;
    QStringList lines;
    QByteArray file;
    for (int i = 1; i <= kLines; ++i) {
        lines << QStringLiteral("line %1 of the list").arg(i);
        file += lines.last().toUtf8() + "\r\n";
    }
    file += "\r\n";  // as listsave= writes it
    if (!bench::WriteFile(QStringLiteral("lines.txt"), file) ||
        !bench.Open("winspec=,white,black,arial,9,0,4000,0,0,6000,\r\n"
                    "butnspec=b,,B,green,arial,9,0,300,100,100,600,,,\r\n"
                    "listbspec=l,white,black,arial,9,0,0,0,0,3000,100,600,3000,1,,,,\r\n")) {
        return 1;
    }
    kov::Runtime& runtime = bench.runtime;
    const auto* list = static_cast<QListView*>(bench.screen.Object(kov::ObjectKind::ListBox, 1));
    QListWidget reference;
    reference.setGeometry(list->geometry());
    reference.show();

    std::vector<double> ours, theirs;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        runtime.RunCommand(QStringLiteral("listload=1;lines.txt"));
        QApplication::processEvents();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        const QAbstractItemModel* model = list->model();
        if (model->rowCount() != kLines || model->index(kLines - 1, 0).data().toString() != lines.last()) {
            std::fprintf(stderr, "unexpected list: %d items\n", model->rowCount());
            return 1;
        }
        reference.clear();
        QApplication::processEvents();
        timer.start();
        reference.addItems(lines);
        QApplication::processEvents();
        theirs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double our = bench::Median(ours), ref = bench::Median(theirs);
    std::printf("list_load %.2f %.2f %.2f\n", our, ref, our / ref);
    return 0;
}
