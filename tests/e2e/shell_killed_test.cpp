// A sqlite3 shell killed in the middle of a run (as the kernel's out-of-memory killer or a user would):
// every program sees that it did not finish, says so, ends with a failure status and leaves no half
// result under the result's name. The real shell is killed, found among the program's descendants.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/support/ShellKill.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// Runs for minutes unless killed; gives one row when it ends.
const QByteArray kEndless =
    "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000000) select count(*) from c;";
const QString kKilled = QStringLiteral("the SQLite shell was killed by signal 9 (Killed) before it finished");

class ShellKilledTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"prog", "q", "work", "xdg"}) ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        QFile::setPermissions(Path(QStringLiteral("xdg")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Sql(QStringLiteral("q/shop.db3"), "create table t(a, b); insert into t values(1, 'x'), (2, 'y');");
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    bool Exists(const QString& name) const { return QFile::exists(Path(name)); }
    QString Sql(const QString& dataSet, const char* sql) {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {Path(dataSet), QString::fromUtf8(sql)});
        EXPECT_TRUE(sqlite.waitForFinished());
        return QString::fromUtf8(sqlite.readAllStandardOutput() + sqlite.readAllStandardError()).trimmed();
    }
    // A shell in the program folder that runs the installed sqlite3 with first this SQL or dot-command.
    void ShellStartingWith(const QByteArray& first) {
        const QByteArray real = QStandardPaths::findExecutable(QStringLiteral("sqlite3")).toUtf8();
        Write(QStringLiteral("prog/sqlite3"), "#!/bin/sh\nexec '" + real + "' -cmd '" + first + "' \"$@\"\n");
        QFile::setPermissions(Path(QStringLiteral("prog/sqlite3")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Runs program with the program folder prog/ from work/, kills its shell once seen (and ready),
    // and returns the exit code.
    int RunAndKillShell(const QString& program, const QStringList& arguments,
                        const std::function<bool()>& ready = {}) {
        QProcess process;
        EXPECT_TRUE(StartSuiteProgram(process, program, arguments, Path(QStringLiteral("prog")),
                                      Path(QStringLiteral("work")),
                                      {{QStringLiteral("KOV_PRINT_WAIT_MS"), QStringLiteral("0")},
                                       {QStringLiteral("TMPDIR"), Path(QStringLiteral("prog"))},
                                       {QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("xdg"))}}));
        killed = KillShellWhenSeen(process.processId(), ready);
        EXPECT_GT(killed, 0) << "no sqlite3 was seen";
        return FinishSuiteProgram(process, program, &errors, 120000);
    }

    QTemporaryDir root;
    QString errors;
    qint64 killed = -1;
};

// kovquery and kovimport on a query file, kovprint and kovimport on a report: exit status, message,
// and neither result nor report.
TEST_F(ShellKilledTest, QueryAndReportProgramsFailAndLeaveNoResult) {
    const QByteArray dataSet = Path(QStringLiteral("q/shop.db3")).toUtf8();
    Write(QStringLiteral("q/slow.xql"), dataSet + "\r\nselect 1;\r\n" + kEndless + "\r\n");
    Write(QStringLiteral("q/slow.rpt"), "queryspec=" + kEndless + "\r\npagespec=Slow," + dataSet +
                                            ",,1,0,0,0,40,0,1,1,1,0,1\r\nheadspec=1,Slow\r\n"
                                            "totalspec=1,20,0\r\ndetailspec=1,1,\r\n");
    // The converter's positional form: page fields (query third), one heading, one total, one detail.
    Write(QStringLiteral("q/pos.rpt"), "Out\r\nshop.db3\r\n" + kEndless +
                                           "\r\n1\r\n0\r\n0\r\n0\r\n40\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n"
                                           "0\r\nSlow\r\n1\r\n20\r\n0\r\n1\r\n1\r\n0\r\n");
    const struct {
        const char* program;
        const char* file;
        int exit;
        QStringList absent;
    } cases[] = {
        {"kovquery", "q/slow.xql", 3, {"q/slow.txt"}},
        {"kovimport", "q/slow.xql", 5, {"q/slow.txt"}},
        {"kovprint", "q/slow.rpt", 2, {"q/Slow.txt", "q/slowQry.txt"}},
        {"kovimport", "q/pos.rpt", 1, {"q/Out.txt", "q/posQry.txt", "q/RPTQry.out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        EXPECT_EQ(RunAndKillShell(QLatin1String(c.program), {Path(QLatin1String(c.file))}), c.exit);
        EXPECT_TRUE(errors.contains(kKilled)) << errors.toStdString();
        for (const QString& name : c.absent) EXPECT_FALSE(Exists(name)) << name.toStdString();
        EXPECT_TRUE(QDir(Path(QStringLiteral("prog"))).entryList({QStringLiteral("x*.sem")}).isEmpty());
    }
}

// The runtime: the killed run is an SQL error in mem0, not the earlier result nor an empty one.
TEST_F(ShellKilledTest, TheRuntimesRunIsAnSqlErrorInMem0) {
    Write(QStringLiteral("prog/killed.prc"),
          "prespec=db3file=" + Path(QStringLiteral("q/shop.db3")).toUtf8() +
              "\r\nprespec=execqry=select 'before';|mvarin=1;@@mem0\r\n"
              "prespec=execqry=" + kEndless + "|mvarin=2;@@mem0\r\n"
              "prespec=execqry=select count(*) from t;|mvarin=3;@@mem0\r\n"
              "prespec=mvarin=21;@@mem1\\n mem2\\n mem3|mvarout=21;result.txt|quit=\r\n");
    // The first run's shell is left alone: the one to kill runs the endless query.
    const auto endless = [&] { return ReadFileBytes(Path(QStringLiteral("prog/XQLqry.sql"))).contains("recursive"); };
    EXPECT_EQ(RunAndKillShell(QStringLiteral("kov"), {Path(QStringLiteral("prog/killed.prc"))}, endless), 0)
        << errors.toStdString();
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("prog/result.txt"))).toStdString(),
              ("before\r\nSQL error: " + kKilled + "\r\n2\r\n").toStdString());
}

// kovimport making a new data set: the empty file the killed shell left is not a data set.
TEST_F(ShellKilledTest, KovimportLeavesNoNewDataSet) {
    Write(QStringLiteral("q/clients.csv"), "name,city\nAnn,Oslo\nBob,Rome\nCid,Nice\n");
    ShellStartingWith(kEndless);
    const QString dataSet = Path(QStringLiteral("q/clients.db3"));
    EXPECT_EQ(RunAndKillShell(QStringLiteral("kovimport"), {Path(QStringLiteral("q/clients.csv"))},
                              [&] { return QFile::exists(dataSet); }),
              5);
    EXPECT_TRUE(errors.contains(kKilled + QStringLiteral("; the data set ") + dataSet + QStringLiteral(" was not made")))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("rows in"))) << errors.toStdString();
    EXPECT_EQ(QDir(Path(QStringLiteral("q"))).entryList({QStringLiteral("clients.db3*")}), QStringList());
}

// kovimport adding to a data set that exists, killed in the middle of its inserts (a trigger makes
// the second one slow): the data set keeps what it had.
TEST_F(ShellKilledTest, KovimportLeavesAnExistingDataSetAsItWas) {
    Write(QStringLiteral("q/clients.csv"), "name,city\nAnn,Oslo\nBob,Rome\nCid,Nice\n");
    ASSERT_EQ(Sql(QStringLiteral("q/clients.db3"),
                  "create table clients(rsid integer primary key autoincrement, name TEXT, city TEXT);"
                  "insert into clients(name, city) values('Old', 'Town');"
                  "create table big(x);"
                  "insert into big with recursive c(x) as (select 1 union all select x + 1 from c where x < 40000) "
                  "select x from c;"
                  "create trigger slow after insert on clients begin select count(*) from big a, big b; end;"),
              QString());
    // Killed once the inserts have begun to change the data set.
    const QString journal = Path(QStringLiteral("q/clients.db3-journal"));
    EXPECT_EQ(RunAndKillShell(QStringLiteral("kovimport"), {Path(QStringLiteral("q/clients.csv"))},
                              [&] { return QFile::exists(journal); }),
              5);
    EXPECT_TRUE(errors.contains(kKilled + QStringLiteral("; the data set ") + Path(QStringLiteral("q/clients.db3")) +
                                QStringLiteral(" is left as it was")))
        << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("rows in"))) << errors.toStdString();
    EXPECT_EQ(Sql(QStringLiteral("q/clients.db3"), "select group_concat(name) from clients;"), QStringLiteral("Old"));
}

// kovimport itself killed while its shell runs: the shell goes on and the data set is whole.
TEST_F(ShellKilledTest, KovimportKilledLeavesItsShellToFinish) {
    QByteArray csv = "name,city\n";
    for (int i = 0; i < 1000; ++i) csv += "name" + QByteArray::number(i) + ",city\n";
    Write(QStringLiteral("q/clients.csv"), csv);
    // The shell waits for the test at the start: it reads this pipe first.
    const QString pipe = Path(QStringLiteral("q/go"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ShellStartingWith(".read \"" + pipe.toUtf8() + "\"");
    QProcess kovimport;
    ASSERT_TRUE(StartSuiteProgram(kovimport, QStringLiteral("kovimport"), {Path(QStringLiteral("q/clients.csv"))},
                                  Path(QStringLiteral("prog")), Path(QStringLiteral("work"))));
    const qint64 shell = WaitForShell(kovimport.processId());
    ASSERT_GT(shell, 0);
    kovimport.kill();
    ASSERT_TRUE(kovimport.waitForFinished());
    QFile go(pipe);
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.write("select 'go';\n");
    go.close();
    ASSERT_TRUE(WaitUntilEnded(shell));
    EXPECT_EQ(Sql(QStringLiteral("q/clients.db3"), "select count(*), max(name) from clients;"),
              QStringLiteral("1000|name999"));
}

}  // namespace
}  // namespace kov::test
