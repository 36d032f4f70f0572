// Two runtimes of one program folder querying at the same moment each get their own results.
// The test program starts itself twice as the two runtimes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "core/data/SqlRunner.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Runtime.h"

namespace kov::test {
namespace {

constexpr int kQueries = 100;

// Gets a query's answer by putting the SQL into the runtime state's sqlText, running it against
// the current data set and reading mem0. Answers come back as comma-separated columns, so "select
// 'ready';" yields "ready" and a three-column row yields "w1,5,5".
QString Query(Runtime& runtime, const QString& sql) {
    runtime.state().sqlText = sql;
    RunSql(runtime, runtime.state().currentDataSet);
    return runtime.state().Mem(0);
}

// One runtime's share: each query's answer names this worker and this round.
TEST(SqlConcurrencyWorker, Queries) {
    const QString folder = qEnvironmentVariable("KOV_SQL_WORKER_FOLDER");
    const QString id = qEnvironmentVariable("KOV_SQL_WORKER_ID");
    // With no folder in the environment, this test is skipped, so a plain run of the binary passes
    // over it; only the parent test below starts it, with both variables set.
    if (folder.isEmpty()) GTEST_SKIP() << "started by SqlConcurrency.TwoRuntimesShareOneProgramFolder";
    SystemPlatform platform;
    Runtime runtime(platform);
    runtime.SetProgramFolder(folder);
    runtime.state().currentDataSet = QStringLiteral("shared.db3");
    // Each round inserts one row and at once selects this worker's rows. A result that was written
    // for the other runtime or for an earlier round would show a different id or count.
    for (int i = 1; i <= kQueries; ++i) {
        const QString answer =
            Query(runtime, QStringLiteral("insert into t values(%1, %2);\\n "
                                          "select 'w%1', count(*), max(i) from t where w = %1;")
                               .arg(id)
                               .arg(i));
        // Worked example: worker 2 in round 7 has inserted (2, 1) to (2, 7), so it must read
        // "w2,7,7".
        ASSERT_EQ(answer, QStringLiteral("w%1,%2,%2").arg(id).arg(i)) << "round " << i;
    }
}

TEST(SqlConcurrency, TwoRuntimesShareOneProgramFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        SystemPlatform platform;
        Runtime runtime(platform);
        runtime.SetProgramFolder(folder.path());
        runtime.state().currentDataSet = QStringLiteral("shared.db3");
        ASSERT_EQ(Query(runtime, QStringLiteral("create table t(w, i);\\n select 'ready';")),
                  QStringLiteral("ready"));
    }
    // Linux's /proc/self/exe resolves to this test binary, which is started again as each worker.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QProcess workers[2];
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOV_SQL_WORKER_FOLDER"), folder.path());
        env.insert(QStringLiteral("KOV_SQL_WORKER_ID"), QString::number(w + 1));
        workers[w].setProcessEnvironment(env);
        // The merged output lets the readAll below show both streams when a worker fails.
        workers[w].setProcessChannelMode(QProcess::MergedChannels);
        workers[w].start(self, {QStringLiteral("--gtest_filter=SqlConcurrencyWorker.Queries")});
        ASSERT_TRUE(workers[w].waitForStarted());
    }
    for (QProcess& worker : workers) {
        ASSERT_TRUE(worker.waitForFinished(240000));
        EXPECT_EQ(worker.exitCode(), 0) << worker.readAll().toStdString();
    }
    SystemPlatform platform;
    Runtime runtime(platform);
    runtime.SetProgramFolder(folder.path());
    runtime.state().currentDataSet = QStringLiteral("shared.db3");
    // Two workers with 100 rounds each give 200 rows from exactly 2 distinct workers.
    EXPECT_EQ(Query(runtime, QStringLiteral("select count(*), count(distinct w) from t;")),
              QStringLiteral("%1,2").arg(2 * kQueries));
}

}  // namespace
}  // namespace kov::test
