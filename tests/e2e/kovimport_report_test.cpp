// kovimport's report route: a positional .rpt file printed from a data set through the real sqlite3.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

class KovimportReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Where the kovimport binary is absent, the test is skipped instead of failed.
        if (!QFile::exists(QStringLiteral(KOV_BIN_DIR "/kovimport")))
            GTEST_SKIP() << "kovimport is not built";
        ASSERT_TRUE(root.isValid());
        // prog is the program folder, rep holds the report and its data set, and work is the
        // folder kovimport runs from.
        for (const char* sub : {"prog", "rep", "work"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        QProcess sqlite;
        // The sqlite3 shell on the PATH builds the data set; O'Brien and "Smith, John" make the
        // apostrophe and the quoted comma that the report must carry through.
        sqlite.start(QStringLiteral("sqlite3"),
                     {Path(QStringLiteral("rep/sales.db3")),
                      QStringLiteral("create table sales(region, name, amount);"
                                     "insert into sales values('A','Ann',1),('A','O''Brien',2),"
                                     "('A','Smith, John',4),('B','Zed',8);")});
        ASSERT_TRUE(sqlite.waitForFinished());
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    int Run(const QString& source) {
        // Each run has 60 s, and the program's messages go into errors, where the tests search
        // them.
        return RunSuiteProgram(QStringLiteral("kovimport"), {source}, Path(QStringLiteral("prog")),
                               Path(QStringLiteral("work")), &errors, 60000);
    }
    // The positional form: page fields, heading, break, total, three details.
    static QByteArray Report(const QByteArray& dataSet) {
        // Split on '\n', index 0 is the output name, 1 the data set and 2 the query; the
        // odd-values test later changes index 7 (now 40, the width), 13 (a count) and 16 (the
        // break field).
        return "Out\r\n" + dataSet +
               "\r\nselect region, name, amount from sales order by region, name\r\n"
               "1\r\n0\r\n0\r\n0\r\n40\r\n0\r\n1\r\n1\r\n3\r\n1\r\n1\r\n"
               "0\r\nSales\r\n"
               "1\r\n0\r\n"
               "3\r\n30\r\n#,##0.00\r\n"
               "1\r\n1\r\n\r\n2\r\n10\r\n\r\n3\r\n30\r\n#,##0.00\r\n";
    }

    QTemporaryDir root;
    QString errors;
};

// The first row stands as the header; a quoted comma splits; totals plain; the report total its own
// line; no CR carried from the shell's CSV lines.
TEST_F(KovimportReportTest, PrintsThePositionalReport) {
    WriteFileBytes(Path(QStringLiteral("rep/sales.rpt")), Report("sales.db3"));
    EXPECT_EQ(Run(Path(QStringLiteral("rep/sales.rpt"))), 0) << errors.toStdString();
    QByteArray expected(R"(                 Sales                  |
|
A        O'Brien             2.00       |
         Smith                John      |
A                            *2         |
|
B        Zed                 8.00       |
B                            *8         |
|
          Final Totals    10**          |
|
)");
    // The raw string marks each line end with '|' so trailing blanks stay visible; dropping '|'
    // before each newline leaves the exact expected bytes.
    expected.replace("|\n", "\n");
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("rep/Out.txt"))), expected);
    // salesQry.txt holds the query's CSV rows; a CR in it would mean the shell's line ends were
    // carried into the values.
    EXPECT_FALSE(ReadFileBytes(Path(QStringLiteral("rep/salesQry.txt"))).contains('\r'));
    // Its scripts stay in place; its semaphore does not.
    for (const char* left : {"rep/salesQry.sql", "rep/RPTQry.cmd", "rep/RPTQry.out"})
        EXPECT_TRUE(QFile::exists(Path(QLatin1String(left)))) << left;
    // No x*.sem file may remain in the program folder once the run ends.
    EXPECT_TRUE(QDir(Path(QStringLiteral("prog"))).entryList({QStringLiteral("x*.sem")}).isEmpty());
}

TEST_F(KovimportReportTest, BadReportsEndWithAReason) {
    struct Case {
        const char* name;
        QByteArray report;
        const char* said;
    };
    const Case cases[] = {
        {"empty", "", "ends before all its values"},
        {"one line short", Report("sales.db3").chopped(2 + 8), "ends before all its values"},
        {"missing data set", Report("none.db3"), "none.db3 does not exist"},
        {"failing query", Report("sales.db3").replace("from sales", "from nosuch"), "no such table"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(Path(QStringLiteral("rep/bad.rpt")), c.report);
        // Every case reuses bad.rpt; each one must end with 1 and name its own reason in errors.
        EXPECT_EQ(Run(Path(QStringLiteral("rep/bad.rpt"))), 1) << c.name;
        EXPECT_TRUE(errors.contains(QLatin1String(c.said))) << c.name << ": " << errors.toStdString();
    }
    // Negative counts, width 100,000 and break field 999 print, with a note on the width.
    QList<QByteArray> lines = Report("sales.db3").split('\n');
    lines[7] = "100000\r";
    lines[13] = "-4\r";
    lines[16] = "999\r";
    WriteFileBytes(Path(QStringLiteral("rep/odd.rpt")), lines.join('\n'));
    EXPECT_EQ(Run(Path(QStringLiteral("rep/odd.rpt"))), 0) << errors.toStdString();
    // The width of 100000 is accepted, but it must be mentioned in the messages.
    EXPECT_TRUE(errors.contains("100000")) << errors.toStdString();
}

}  // namespace
}  // namespace kov::test
