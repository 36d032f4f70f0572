// kovquery: the real program on real query files and the real sqlite3.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// Each test gets a fresh root with prog/, q/ and work/, and q/shop.db3 holding table t with the
// rows (1,'x') and (2,'y').
class KovqueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"prog", "q", "work"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {Path(QStringLiteral("q/shop.db3")),
                      QStringLiteral("create table t(a,b); insert into t values(1,'x'),(2,'y');")});
        ASSERT_TRUE(sqlite.waitForFinished());
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    QByteArray Read(const QString& name) const { return ReadFileBytes(Path(name)); }
    // Runs kovquery with the program folder prog/ from the folder work/; returns the exit code.
    int Run(const QStringList& arguments) {
        // Runs with a one-minute limit; whatever the run reports goes into errors.
        return RunSuiteProgram(QStringLiteral("kovquery"), arguments, Path(QStringLiteral("prog")),
                               Path(QStringLiteral("work")), &errors, 60000);
    }
    // Files left by a run besides the query files and the data set.
    QStringList Leftovers() const { return LeftoverFiles(root.path()); }

    QTemporaryDir root;
    QString errors;
};

TEST_F(KovqueryTest, RunsAQueryFileIntoATextFileBesideIt) {
    Write(QStringLiteral("q/sales.xql"),
          Path(QStringLiteral("q/shop.db3")).toUtf8() +
              "\r\n.headers on\r\nselect * from t order by a;\r\nselect * from nosuch;\r\n");
    EXPECT_EQ(Run({Path(QStringLiteral("q/sales.xql"))}), 0) << errors.toStdString();
    EXPECT_EQ(Read(QStringLiteral("q/sales.txt")),
              "a|b\n1|x\n2|y\nSQL error: Parse error near line 3: no such table: nosuch\n");
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(KovqueryTest, TheRootNameEndsAtTheFirstDot) {
    Write(QStringLiteral("q/month.end.xql"),
          Path(QStringLiteral("q/shop.db3")).toUtf8() + "\r\nselect count(*) from t;\r\n");
    // month.end.xql writes month.txt, not month.end.txt.
    EXPECT_EQ(Run({Path(QStringLiteral("q/month.end.xql"))}), 0);
    EXPECT_EQ(Read(QStringLiteral("q/month.txt")), "2\n");
    EXPECT_EQ(Leftovers(), QStringList());
}

// The last statement may go without its ";"; a truly unfinished one runs no part of itself.
TEST_F(KovqueryTest, ALastStatementWithoutItsSemicolonRuns) {
    const QByteArray dataSet = Path(QStringLiteral("q/shop.db3")).toUtf8();
    // The final statement has no ";" and ends in a comment and blank lines, yet it still yields 2.
    Write(QStringLiteral("q/a.xql"), dataSet + "\r\nselect count(*) from t -- rows\r\n\r\n");
    EXPECT_EQ(Run({Path(QStringLiteral("q/a.xql"))}), 0);
    EXPECT_EQ(Read(QStringLiteral("q/a.txt")), "2\n");
    for (const QByteArray& last :
         {QByteArray("delete from t where"), QByteArray("insert into t values(3,'z') /* open")}) {
        Write(QStringLiteral("q/b.xql"), dataSet + "\r\nselect 1;\r\n" + last + "\r\n");
        EXPECT_EQ(Run({Path(QStringLiteral("q/b.xql"))}), 0);
        const QByteArray out = Read(QStringLiteral("q/b.txt"));
        EXPECT_TRUE(out.startsWith("1\nSQL error: incomplete SQL: Parse error near line 2: "))
            << out.toStdString();
        // A count still at 2 shows that neither the delete nor the insert ran in part.
        EXPECT_EQ(Run({Path(QStringLiteral("q/a.xql"))}), 0);
        EXPECT_EQ(Read(QStringLiteral("q/a.txt")), "2\n") << last.toStdString();
    }
}

TEST_F(KovqueryTest, RelativeNamesAreInTheProgramFolder) {
    // The data set line is written for the original platform and relative to the current folder.
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("q/shop.db3")), Path(QStringLiteral("work/Shop.db3"))));
    // A bare query file name is looked up in prog/, and its output goes to prog/sales.txt. The
    // data set line ".\SHOP.db3" reaches work/Shop.db3 despite the backslash and the different
    // case.
    Write(QStringLiteral("prog/sales.xql"), ".\\SHOP.db3\r\nselect b from t where a = 2;\r\n");
    EXPECT_EQ(Run({QStringLiteral("sales.xql")}), 0);
    EXPECT_EQ(Read(QStringLiteral("prog/sales.txt")), "y\n");

    // A query file holding only its data set line gives an empty output file.
    Write(QStringLiteral("prog/only.xql"), Path(QStringLiteral("q/shop.db3")).toUtf8() + "\r\n");
    EXPECT_EQ(Run({QStringLiteral("only.xql")}), 0);
    EXPECT_EQ(Read(QStringLiteral("prog/only.txt")), "");
}

TEST_F(KovqueryTest, WorkFilesStandInTheirPlaces) {
    // A shell shipped in the program folder reports what it was given and what it sees.
    Write(QStringLiteral("prog/sqlite3"),
          "#!/bin/sh\necho \"args:$*\"\ncat\nls\ncat \"$KOV_HOME/sales.cmd\"\n");
    QFile::setPermissions(Path(QStringLiteral("prog/sqlite3")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Write(QStringLiteral("q/sales.xql"), "my shop.db3\r\nselect 1;\r\n");
    EXPECT_EQ(Run({Path(QStringLiteral("q/sales.xql"))}), 0);
    const QString result = QString::fromUtf8(Read(QStringLiteral("q/sales.txt")));
    const QString prog = Path(QStringLiteral("prog"));
    // The expected text shows the following. "my shop.db3" arrives as one argument. The statements
    // arrive on standard input. A sales.qry file is present during the run. sales.cmd holds the
    // quoted command line with its redirections, followed by an echo into an x file with six
    // digits and a .sem ending in prog/.
    const QRegularExpression expected(
        QRegularExpression::escape(
            QStringLiteral("args:my shop.db3\nselect 1;\r\n\r\nsales.qry\n'%1/sqlite3' 'my shop.db3' "
                           "<'sales.qry' >'%2' 2>&1\n"
                           "echo '%1/x")
                .arg(prog, Path(QStringLiteral("q/sales.txt")))) +
        QStringLiteral("\\d{6}\\.sem' >'") + QRegularExpression::escape(prog) +
        QStringLiteral("/x\\d{6}\\.sem'\n\n$"));
    EXPECT_TRUE(expected.match(result).hasMatch()) << result.toStdString();
    // After the run, only the script itself remains besides the query files and the data set.
    EXPECT_EQ(Leftovers(), QStringList{QStringLiteral("sqlite3")});
}

TEST_F(KovqueryTest, AMissingFileIsReportedAndTheInformationBoxShown) {
    // A missing query file makes a nonzero exit and names the file.
    EXPECT_NE(Run({QStringLiteral("nothere.xql")}), 0);
    EXPECT_TRUE(errors.contains(QLatin1String("The xql file nothere.xql cannot be found. Rerun")))
        << errors.toStdString();
    EXPECT_NE(Run({Path(QStringLiteral("q"))}), 0);  // a folder is not a query file
    // "?" alone exits 0 and writes the about text into errors.
    EXPECT_EQ(Run({QStringLiteral("?")}), 0);
    // The information box is an about box, as kov's.
    EXPECT_TRUE(errors.startsWith(QLatin1String("kovquery: about: kovquery: "))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("KOV XQL Query Beta V"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("SQLite query processor.")));
}

}  // namespace
}  // namespace kov::test
