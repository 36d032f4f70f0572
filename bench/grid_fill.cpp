// grid_fill: query2= putting a 100,000-row, 8-column result into a grid until it is painted
// offscreen, against the bare shell writing the same output: "/bin/sh -c 'sqlite3 data.db3 <script
// >out'", waited for. Runs alternate so that noise of the shared machine falls on both alike.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>
#include <vector>

#include "bench/BenchScreen.h"
#include "core/runtime/Runtime.h"
#include "screen/grid/UcGrid.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 7;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchScreen bench;
    bench::RunShell(
        QByteArrayLiteral("sqlite3 data.db3 'create table t(a, b, c, d, e, f, g, h); "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ") +
        QByteArray::number(kRows) +
        QByteArrayLiteral(") insert into t select i, printf(\"name %d\", i), i * 3, \"some text\", "
                          "i % 97, printf(\"%d.50\", i), \"x\", \"last column\" from n;'"));
    // The statement with its title line, and the script the runner writes for it.
    if (!bench::WriteFile(QStringLiteral("query.sql"), ".headers on\r\nselect * from t;\r\n") ||
        !bench::WriteFile(QStringLiteral("ref.sql"),
                          ".separator , \r\n.headers on\r\nselect * from t;\r\n\r\n.quit\r\n"))
        return 1;
    if (!bench.Open("winspec=,white,black,arial,9,0,6000,0,0,9000,\r\n"
                    "lblspec=,Result,trans,arial,9,0,black,0,0,270,100,100,2000,,,\r\n"
                    "gridspec=data grid,white,black,arial,0,0,0,4000,100,100,8000,white,silver,yellow,black,"
                    "black,silver,black,0,,,,\r\n")) {
        return 1;
    }

    kov::Runtime& runtime = bench.runtime;
    auto* grid = static_cast<kov::screen::UcGrid*>(bench.screen.Object(kov::ObjectKind::Grid, 1));
    if (!grid) {
        std::fprintf(stderr, "no grid on the screen\n");
        return 1;
    }

    // One untimed run of each first: the data set in the page cache, the program's buffers grown.
    runtime.RunCommand(QStringLiteral("query2=grid1;query.sql"));
    bench::RunShell("sqlite3 data.db3 <ref.sql >ref.out");
    std::vector<double> ours, reference;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        runtime.RunCommand(QStringLiteral("query2=grid1;query.sql"));
        // Painted: the visible cells drawn once into an offscreen picture.
        const QImage shown = grid->grab().toImage();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        if (shown.isNull() || grid->Cols() != 8 || grid->Rows() != kRows + 1 ||
            grid->Data(kRows, 2) != QStringLiteral("name %1").arg(kRows)) {
            std::fprintf(stderr, "unexpected grid: %d x %d, row %d: %s\n", grid->Rows(), grid->Cols(), kRows,
                         qPrintable(grid->Data(kRows, 2)));
            return 1;
        }
        timer.start();
        bench::RunShell("sqlite3 data.db3 <ref.sql >ref.out");
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    std::printf("grid_fill %.2f %.2f %.2f\n", our, ref, our / ref);
    return 0;
}
