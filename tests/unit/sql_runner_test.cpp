// The SQL runner against the real sqlite3 shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <thread>
#include <utility>

#include "core/data/ShellScript.h"
#include "core/data/SqlRunner.h"
#include "core/data/SqliteShell.h"
#include "core/data/StatementScan.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/ShellKill.h"

namespace kov::test {
namespace {

class SqlRunnerTest : public ::testing::Test {
protected:
    // Each test runs in an empty temporary folder set as the program folder, where the runner
    // writes its work files.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        runtime.SetProgramFolder(folder.path());
    }

    // Runs sql on dataSet and returns the output file.
    QByteArray Run(const QString& sql, const QString& dataSet = QStringLiteral("data.db3")) {
        runtime.state().sqlText = sql;
        RunSql(runtime, dataSet);
        return Read(QStringLiteral("XQLrun.out"));
    }
    QByteArray Read(const QString& name) const {
        QFile file(QDir(folder.path()).filePath(name));
        // "<missing>" keeps a file that was never written apart from an empty output.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool Exists(const QString& name) const { return QFile::exists(QDir(folder.path()).filePath(name)); }
    void MakeTable() {
        ASSERT_EQ(Run(QStringLiteral("create table t(a,b);\\n insert into t values(1,'x'),(2,'y');")), "");
    }
    void WriteShell(const QByteArray& body) {
        // An executable "sqlite3" in the program folder, which the runner uses before the one on
        // PATH.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("sqlite3"));
        ASSERT_TRUE(shellscript::WriteFile(path, "#!/bin/sh\n" + body));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }

    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime{platform};
};

TEST(SqlWorkFiles, SemaphoreNameIsSecondsHoursMinutes) {
    // The name is "x", then seconds, hours and minutes as two digits each: 09:05:07 gives
    // x070905.sem.
    EXPECT_EQ(workfiles::SemaphoreName(QTime(9, 5, 7)), QStringLiteral("x070905.sem"));
    EXPECT_EQ(workfiles::SemaphoreName(QTime(14, 30, 25)), QStringLiteral("x251430.sem"));
}

TEST_F(SqlRunnerTest, WritesTheScriptAndCommandScriptAndCleansUp) {
    MakeTable();
    // Each "\\n" becomes CRLF, the script starts with ".separator , " and ends with ".quit", and
    // sqlText itself is rewritten the same way.
    EXPECT_EQ(Read(QStringLiteral("XQLqry.sql")),
              ".separator , \r\ncreate table t(a,b);\r\ninsert into t values(1,'x'),(2,'y');\r\n.quit\r\n");
    EXPECT_EQ(runtime.state().sqlText,
              QStringLiteral("create table t(a,b);\r\ninsert into t values(1,'x'),(2,'y');"));

    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The shell path and every name are quoted, all output goes to XQLrun.out, and the last step
    // writes the semaphore, the name SemaphoreName gives for 14:30:25.
    const QString rest = QLatin1Char('\'') + shell +
                         QLatin1String(
                             "' 'data.db3' <'XQLqry.sql' >'XQLrun.out' 2>&1\n"
                             "echo 'x251430.sem' >'x251430.sem'\n\n\n");
    EXPECT_EQ(QString::fromUtf8(Read(QStringLiteral("XQLrun.cmd"))), rest);

    // Several statements in one run of the shell: its rows are written out line by line.
    Run(QStringLiteral("select 1; select 2;"));
    const QString stdbuf = QStandardPaths::findExecutable(QStringLiteral("stdbuf"));
    const QString prefix =
        stdbuf.isEmpty() ? QString() : QLatin1Char('\'') + stdbuf + QLatin1String("' -oL ");
    // Only when two statements share a line is the shell started under stdbuf -oL, and only if
    // stdbuf is found.
    EXPECT_EQ(QString::fromUtf8(Read(QStringLiteral("XQLrun.cmd"))), prefix + rest);
    // The semaphore is removed after the run, and the current directory is left at the program
    // folder, compared in canonical form.
    EXPECT_FALSE(Exists(QStringLiteral("x251430.sem")));
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
}

TEST_F(SqlRunnerTest, FirstRowGoesToMem0AndAnEmptyOutputRepeatsIt) {
    MakeTable();
    EXPECT_EQ(Run(QStringLiteral("select * from t order by a;")), "1,x\n2,y\n");
    EXPECT_EQ(Read(QStringLiteral("XQLrun.txt")), "1,x\n2,y\n");
    // XQLrun.txt holds a copy of the output, and mem0 takes its first line.
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("1,x"));

    runtime.state().Mem(0) = QStringLiteral("changed");
    EXPECT_EQ(Run(QStringLiteral("insert into t values(3,'z');")), "");
    // An empty output puts back recordLine, the first row of the last run that gave rows, over
    // whatever mem0 held.
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("1,x"));
    EXPECT_EQ(runtime.state().recordLine, QStringLiteral("1,x"));

    // A separator set inside the SQL takes effect from its place.
    EXPECT_EQ(Run(QStringLiteral(".separator ;\\n select a, b from t where a = 3;")), "3;z\n");
    // No data set: a temporary database.
    EXPECT_EQ(Run(QStringLiteral("select 6*7;"), QString()), "42\n");
}

TEST_F(SqlRunnerTest, ShellErrorsLandInTheirPlaceAsSqlErrorLines) {
    MakeTable();
    const QByteArray out =
        Run(QStringLiteral("select a from t order by a;\\n select * from nosuch;\\n select b from t order by "
                           "a;\\n selec 1;\\n select 5;"));
    const QList<QByteArray> lines = out.split('\n');
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "SQL error: Parse error near line 3: no such table: nosuch");
    EXPECT_EQ(lines[3], "x");
    EXPECT_EQ(lines[4], "y");
    EXPECT_TRUE(lines[5].startsWith("SQL error: Parse error near line 5: near \"selec\": syntax error"));
    EXPECT_EQ(out.right(2), "5\n");
    // On one line the failing statement ends the run there, so "2" never appears.
    EXPECT_EQ(Run(QStringLiteral("select 1; select * from nosuch; select 2;")),
              "1\nSQL error: Parse error near line 2: no such table: nosuch\n");
    // The last statement may go without its ";".
    EXPECT_EQ(Run(QStringLiteral("select 1; select 2")), "1\n2\n");

    // Unfinished statements, with and without a semicolon-free last line: the lower-case test sees them.
    for (const QString& sql : {QStringLiteral("select * from t where"), QStringLiteral("create table x(a"),
                               QStringLiteral("select 'abc")}) {
        SCOPED_TRACE(sql.toStdString());
        const QString first =
            QString::fromUtf8(Run(QStringLiteral("select 1;\\n ") + sql)).section(QLatin1Char('\n'), 1, 1);
        EXPECT_TRUE(first.startsWith(QLatin1String("SQL error: incomplete SQL: "))) << first.toStdString();
        EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("1"));
    }
    Run(QStringLiteral("select * from nosuch;"));
    // A lone failing statement makes its error line the first output line, so mem0 holds it.
    EXPECT_TRUE(runtime.state().Mem(0).contains(QLatin1String("SQL error")));
    EXPECT_FALSE(runtime.state().Mem(0).contains(QLatin1String("incomplete SQL")));
    // A data set that cannot be opened: the shell's complaint is an error line too.
    Run(QStringLiteral("select 1;"), QStringLiteral("no/such/folder/x.db3"));
    EXPECT_TRUE(
        runtime.state().Mem(0).startsWith(QLatin1String("SQL error: Error: unable to open database")));
}

// A last statement that only lacks its ";" runs whole; one that is truly unfinished runs no part of
// itself and reports "incomplete SQL".
TEST_F(SqlRunnerTest, ALastStatementWithoutItsSemicolonRunsWhole) {
    MakeTable();
    const struct {
        const char* sql;
        const char* out;
    } complete[] = {
        {"select count(*) from t", "2\n"},
        {"select count(*) from t  \\n \\n ", "2\n"},
        {"select count(*) from t -- how many", "2\n"},
        {"select count(*) from t\\n -- how many", "2\n"},
        {"select count(*) from t;  \\n \\n ", "2\n"},
        {"select count(*) from t;\\n .headers on", "2\n"},
        {"select 'a;b' /* closed */", "a;b\n"},
        {"insert into t values(3,'z');\\n select count(*) from t", "3\n"},
        {"delete from t where a = 3", ""},
    };
    for (const auto& c : complete) EXPECT_EQ(Run(QString::fromUtf8(c.sql)), c.out) << c.sql;
    // The script keeps the text as it came and closes it on a line of its own.
    Run(QStringLiteral("select 1 -- one"));
    // The ";" is added on a line of its own, so a trailing "--" comment cannot hide it.
    EXPECT_EQ(Read(QStringLiteral("XQLqry.sql")), ".separator , \r\nselect 1 -- one\r\n;\r\n.quit\r\n");

    const char* unfinished[] = {
        "delete from t where",
        "insert into t values(3,'z'",
        "insert into t values(3,'z')\\n .headers on",
        "insert into t values(3,'open",
        "insert into t values(3,'z') /* open",
        "insert into t values(3,'z') /* open\\n -- and more",
        "select count(*) from t;\\n insert into t select * from t where",
        "create trigger r after insert on t begin delete from t",
    };
    for (const char* sql : unfinished) {
        const QString out = QString::fromUtf8(Run(QString::fromUtf8(sql)));
        EXPECT_TRUE(out.contains(QLatin1String("SQL error: incomplete SQL: "))) << sql << "\n" << out.toStdString();
        // No unfinished text runs any part of itself, even after a complete statement, so t still
        // holds two rows after each case.
        EXPECT_EQ(Run(QStringLiteral("select count(*) from t;")), "2\n") << sql;
    }
    // A complete statement that fails is no unfinished one.
    const QString failed = QString::fromUtf8(Run(QStringLiteral("select 1;\\n select * from nosuch")));
    EXPECT_TRUE(failed.startsWith(QLatin1String("1\nSQL error: Parse error near line 3: no such table")))
        << failed.toStdString();
    EXPECT_FALSE(failed.contains(QLatin1String("incomplete"))) << failed.toStdString();
}

TEST_F(SqlRunnerTest, HostileDataSetNamesReachTheShellAsOneArgument) {
    const QStringList names{QStringLiteral("my data.db3"),
                            QStringLiteral("it's \"q\".db3"),
                            QStringLiteral("a;b.db3"),
                            QStringLiteral("$(touch pwned1).db3"),
                            QStringLiteral("`touch pwned2`.db3"),
                            QStringLiteral("x' ; touch pwned3 ; '.db3"),
                            QStringLiteral("-cmd.db3")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Blanks, quotes, semicolons, $(), backticks and a leading dash each reach the shell as
        // one data set name: one file of exactly that name holding one row.
        EXPECT_EQ(
            Run(QStringLiteral("create table t(a);\\n insert into t values(7);\\n select count(*) from t;"),
                name),
            "1\n");
        EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(name)).isFile());
    }
    const QStringList left = QDir(folder.path()).entryList(QDir::Files);
    // None of the command texts in the names ran, since no file starting with "pwned" exists.
    for (const QString& file : left)
        EXPECT_FALSE(file.startsWith(QLatin1String("pwned"))) << file.toStdString();
}

TEST_F(SqlRunnerTest, DataSetNamesWrittenForWindowsAreMapped) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Data")));
    Run(QStringLiteral("create table t(a);"), QStringLiteral("Data/Shop.db3"));
    // Surrounding blanks are trimmed, the backslash becomes a slash and the case is matched to
    // Data/Shop.db3, whose empty table gives 0.
    Run(QStringLiteral("select count(*) from t;"), QStringLiteral("  data\\shop.DB3 "));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("0"));
    // No second file was made for the Windows form of the name.
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/Data")).entryList(QDir::Files),
              QStringList{QStringLiteral("Shop.db3")});
}

TEST_F(SqlRunnerTest, AShellInTheProgramFolderWins) {
    // The fake shell prints "mine," and its first argument, so mem0 shows both which shell ran and
    // the data set it was given.
    WriteShell("echo \"mine,$1\"\n");
    Run(QStringLiteral("select 1;"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("mine,data.db3"));
}

TEST_F(SqlRunnerTest, AShellThatKillsItsCommandScriptDoesNotHangTheRun) {
    // The command script dies before it can write the semaphore: the output stands as it is.
    WriteShell("echo partial\nkill -KILL $PPID\n");
    Run(QStringLiteral("select 1;"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("partial"));
}

// The real shell killed in the middle of a run (the out-of-memory killer, a user): an SQL error in its
// place after the rows the shell gave, never the earlier mem0 nor a quiet empty result.
TEST_F(SqlRunnerTest, AShellKilledMidRunIsAnSqlError) {
    MakeTable();
    const QString endless = QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000000) select count(*) from c;");
    // Each case runs "select 'before'" first, so a run that kept the earlier mem0 would show
    // "before" instead.
    const QByteArray said = "SQL error: the SQLite shell was killed by signal 9 (Killed) before it finished";
    const struct {
        QString sql;
        QByteArray rows;
        QByteArray mem0;
    } cases[] = {
        {endless, "", said},
        // Two statements on one line: the shell writes rows out line by line, so these came before.
        {QStringLiteral("select a from t order by a; ") + endless, "1\n2\n", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(Run(QStringLiteral("select 'before';")), "before\n");
        qint64 killed = -1;
        // Killed once the rows that come before the endless query are out.
        const auto rowsOut = [&] { return c.rows.isEmpty() || Read(QStringLiteral("XQLrun.out")) == c.rows; };
        // On its own thread, since Run blocks until the shell is gone; killed must come back above
        // 0 for the run to have been cut short.
        std::thread killer([&] { killed = KillShellWhenSeen(::getpid(), rowsOut); });
        const QByteArray out = Run(c.sql);
        killer.join();
        ASSERT_GT(killed, 0);
        EXPECT_EQ(out, c.rows + said + "\n");
        EXPECT_EQ(Read(QStringLiteral("XQLrun.txt")), c.rows + said + "\n");
        EXPECT_EQ(runtime.state().Mem(0), QString::fromUtf8(c.mem0));
        EXPECT_FALSE(Exists(QStringLiteral("x251430.sem")));
    }
    // The table is unharmed after both kills.
    EXPECT_EQ(Run(QStringLiteral("select count(*) from t;")), "2\n");
}

// What the shell's end tells: a status of 0, or 1 after errors it wrote itself, is a finished run;
// another status or a signal is an SQL error of its own.
TEST_F(SqlRunnerTest, TheShellsEndTellsAFinishedRunFromOneThatWasNot) {
    const struct {
        const char* shell;
        const char* out;
    } cases[] = {
        {"echo 7\n", "7\n"},
        {"echo 'Parse error near line 2: no such table: x'\nexit 1\n",
         "SQL error: Parse error near line 2: no such table: x\n"},
        {"echo 7\nexit 3\n", "7\nSQL error: the SQLite shell ended with status 3\n"},
        {"printf 7\nkill -TERM $$\n",
         "7\nSQL error: the SQLite shell was killed by signal 15 (Terminated) before it finished\n"},
    };
    for (const auto& c : cases) {
        WriteShell(c.shell);
        EXPECT_EQ(Run(QStringLiteral("select 1;")), c.out) << c.shell;
        // mem0 is the first line of the output in every case.
        EXPECT_EQ(runtime.state().Mem(0), QString::fromUtf8(c.out).section(QLatin1Char('\n'), 0, 0)) << c.shell;
    }
}

TEST_F(SqlRunnerTest, NoShellAtAllLeavesAnEmptyOutput) {
    MakeTable();
    Run(QStringLiteral("select a from t order by a;"));
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the program folder, where no shell was written, so none is found.
    qputenv("PATH", folder.path().toLocal8Bit());
    const QByteArray out = Run(QStringLiteral("select 99;"));
    // PATH is restored before the checks, so later tests find the shell again.
    qputenv("PATH", path);
    EXPECT_EQ(out, "");
    // With no output, mem0 keeps the first row, "1", of the earlier run.
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("1"));
}

// An event handled at the start of a run runs SQL of its own: both get their own results.
class NestingPlatform : public ScriptedPlatform {
public:
    // runtime is cleared by std::exchange before the inner RunSql, so that run's own event
    // processing returns at once instead of nesting again.
    Runtime* runtime = nullptr;
    QString innerResult;
    void ProcessEvents() override {
        if (!runtime) return;
        Runtime* inner = std::exchange(runtime, nullptr);
        inner->state().sqlText = QStringLiteral("select 'inner';");
        RunSql(*inner, QStringLiteral("data.db3"));
        innerResult = inner->state().Mem(0);
    }
};

// The inner run's sqlText must not leak into the outer run, whose text comes back unchanged.
TEST(SqlRunnerNesting, AnEventThatRunsSqlDuringARunGetsItsOwnResult) {
    QTemporaryDir folder;
    NestingPlatform platform;
    Runtime runtime(platform);
    runtime.SetProgramFolder(folder.path());
    platform.runtime = &runtime;
    runtime.state().sqlText = QStringLiteral("select 'outer';");
    RunSql(runtime, QStringLiteral("data.db3"));
    EXPECT_EQ(platform.innerResult, QStringLiteral("inner"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("outer"));
    EXPECT_EQ(runtime.state().sqlText, QStringLiteral("select 'outer';"));
}

TEST_F(SqlRunnerTest, DeleteWorkFilesOnlyWhenTheFlagIsOn) {
    MakeTable();
    shellscript::WriteFile(QDir(folder.path()).filePath(QStringLiteral("x000001.sem")), "x");
    // With the flag off nothing is deleted.
    DeleteWorkFiles(runtime);
    EXPECT_TRUE(Exists(QStringLiteral("XQLrun.out")));
    runtime.state().deleteWorkFiles = true;
    DeleteWorkFiles(runtime);
    for (const QString name : {"XQLqry.sql", "XQLrun.out", "XQLrun.cmd", "XQLrun.txt", "x000001.sem"})
        EXPECT_FALSE(Exists(name)) << name.toStdString();
    // Only the work files and the leftover semaphore go; the data set stays.
    EXPECT_TRUE(Exists(QStringLiteral("data.db3")));
}

TEST(SqlStatementScan, TellsUnfinishedStatementsAndSharedRuns) {
    struct Case {
        const char* script;
        bool unfinished;
        bool shared;
    } cases[] = {
        {"select 1;", false, false},
        {"select 1", true, false},
        {".separator ,\r\nselect 1;\r\n.headers on\r\nselect 2;", false, false},
        {"select ';' from t", true, false},
        {"select 1; -- done", false, false},
        {"/* only a comment", false, false},
        {"create trigger r after insert on t begin select 1;", true, false},
        {"create trigger r after insert on t begin select 1; select 2; end;", false, false},
        {"select 1;\n  .quit", true, false},
        {"select 1; select 2;", false, true},
        {"select 1; select\n 2;", false, true},
        {"select 1;\nselect 2", true, false},
        {"select 1; select 2", true, true},
        {"select 1; 'open", true, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const statementscan::ScriptShape shape = statementscan::AnalyseScript(QString::fromUtf8(c.script));
        EXPECT_EQ(shape.unfinished, c.unfinished) << c.script;
        EXPECT_EQ(shape.severalStatementsInOneRun, c.shared) << c.script;
    }
}

}  // namespace
}  // namespace kov::test
