// One execqry= round trip through the runner against the bare shell started the same way:
// "/bin/sh -c 'sqlite3 data.db3 <script >out'", waited for. Runs alternate so that noise of the
// shared machine falls on both alike.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchTools.h"
#include "core/commands/QueryCommands.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Runtime.h"

namespace {

// The number of timed pairs. Each pair times one execqry= through the runtime and one shell run of
// the same query, and only the medians of the two series are printed.
constexpr int kRuns = 200;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    // Both sides name data.db3, ref.sql and ref.out relatively, so both work on the files in this
    // temporary folder. The database is filled once, before any timing, with rows 1 to 10,000.
    QDir::setCurrent(folder.path());
    bench::RunShell(
        "sqlite3 data.db3 'create table t(a, b); "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
        "insert into t select i, printf(\"row %d\", i) from n;'");
    QFile script(QStringLiteral("ref.sql"));
    if (!script.open(QIODevice::WriteOnly)) return 1;
    // The script asks the shell for what execqry= asks the runtime: a comma separator, the row
    // count, then quit, with CRLF line ends.
    script.write(".separator , \r\nselect count(*) from t;\r\n.quit\r\n");
    script.close();

    kov::SystemPlatform platform;
    kov::Runtime runtime(platform);
    runtime.SetProgramFolder(folder.path());
    kov::RegisterQueryCommands(runtime.dispatcher());
    // execqry= works on the data set named here, given by the same relative name the shell run
    // uses.
    runtime.state().currentDataSet = QStringLiteral("data.db3");

    std::vector<double> ours, reference;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        runtime.RunCommand(QStringLiteral("execqry=select count(*) from t;"));
        ours.push_back(timer.nsecsElapsed() / 1e6);
        // mem0 must hold the count, "10000" for the table built above. Any other text ends the
        // benchmark with exit code 1, so a failing query is never reported as a fast one.
        if (runtime.state().Mem(0) != QLatin1String("10000")) {
            std::fprintf(stderr, "unexpected result: %s\n", qPrintable(runtime.state().Mem(0)));
            return 1;
        }
        timer.start();
        bench::RunShell("sqlite3 data.db3 <ref.sql >ref.out");
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    // Prints our median, the shell's median and their ratio: 3.00 ms against 2.00 ms prints 1.50.
    std::printf("sql_roundtrip_execqry %.2f ms %.2f ms %.2f\n", our, ref, our / ref);
    return 0;
}
