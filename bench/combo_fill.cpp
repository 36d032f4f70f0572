// combo_fill: query2= putting the 100,000 rows of "select b from t" into a combo box, against the bare
// shell writing the same output: "/bin/sh -c 'sqlite3 data.db3 <script >out'", waited for. Runs
// alternate so that noise of the shared machine falls on both alike.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchScreen.h"
#include "core/runtime/Runtime.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 7;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchScreen bench;
    bench::RunShell(
        QByteArrayLiteral("sqlite3 data.db3 'create table t(a, b); "
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < ") +
        QByteArray::number(kRows) +
        QByteArrayLiteral(") insert into t select i, printf(\"row %d\", i) from n;'"));
    // The script the runner writes for the same statement.
    if (!bench::WriteFile(QStringLiteral("ref.sql"), ".separator , \r\nselect b from t;\r\n.quit\r\n") ||
        !bench.Open("winspec=,white,black,arial,9,0,4000,0,0,6000,\r\n"
                    "butnspec=b,,B,green,arial,9,0,300,100,100,600,,,\r\n"
                    "combspec=,white,black,arial,9,0,0,,100,1200,2000,,,\r\n")) {
        return 1;
    }
    kov::Runtime& runtime = bench.runtime;
    const auto* combo = static_cast<QComboBox*>(bench.screen.Object(kov::ObjectKind::Combo, 1));

    std::vector<double> ours, reference;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        runtime.RunCommand(QStringLiteral("query2=comb1;select b from t;"));
        ours.push_back(timer.nsecsElapsed() / 1e6);
        if (combo->count() != kRows || combo->itemText(kRows - 1) != QStringLiteral("row %1").arg(kRows) ||
            combo->currentText() != QLatin1String("row 1")) {
            std::fprintf(stderr, "unexpected combo: %d items, showing %s\n", combo->count(),
                         qPrintable(combo->currentText()));
            return 1;
        }
        timer.start();
        bench::RunShell("sqlite3 data.db3 <ref.sql >ref.out");
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    std::printf("combo_fill %.2f %.2f %.2f\n", our, ref, our / ref);
    return 0;
}
