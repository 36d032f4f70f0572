// kovprint: the real program on real report files, data sets and the real sqlite3.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// Expected report lines each end in "|" so that their trailing blanks stay visible.
QByteArray Lines(const char* marked) {
    // Drops each "|" that ends a line and keeps the blanks before it, so "10.00      |\n" becomes
    // "10.00      \n" and a lone "|" line becomes an empty line. The expected text therefore has
    // only "\n" line ends.
    QByteArray text(marked);
    text.replace("|\n", "\n");
    return text;
}

// Each test gets a fresh temporary root holding prog/, r/ and work/, plus the sales data set
// r/sales.db3. The root and everything a run leaves in it go away with the fixture.
class KovprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"prog", "r", "work"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        // The four rows give these totals: Oslo 10 + 2.5 = 12.50, Rome 100, North 112.50, South
        // 1000.25, and the final total 1112.75. The expected reports check those numbers.
        Sql(QStringLiteral("r/sales.db3"),
            "create table sales(region, city, name, amount);"
            "insert into sales values('North','Oslo','Ann',10),('North','Oslo','Bob',2.5),"
            "('North','Rome','Cy',100),('South','Lima','Di',1000.25);");
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    QByteArray Read(const QString& name) const { return ReadFileBytes(Path(name)); }
    // Passes the SQL to sqlite3 as a single argument, with no shell. A failed ASSERT ends only
    // this helper, not the caller.
    void Sql(const QString& dataSet, const char* sql) {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {Path(dataSet), QString::fromUtf8(sql)});
        ASSERT_TRUE(sqlite.waitForFinished());
        ASSERT_EQ(sqlite.exitCode(), 0);
    }
    // Runs kovprint with the program folder prog/ from the folder work/; returns the exit code.
    int Run(const QStringList& arguments) {
        // Runs with a two-minute limit. It adds KOV_PRINT_WAIT_MS=0 to the program's environment,
        // and whatever the run reports goes into errors for the failure messages.
        return RunSuiteProgram(QStringLiteral("kovprint"), arguments, Path(QStringLiteral("prog")),
                               Path(QStringLiteral("work")), &errors, 120000,
                               {{QStringLiteral("KOV_PRINT_WAIT_MS"), QStringLiteral("0")}});
    }
    // Leaves out any file named XQLrun.lock, so the empty-folder checks ignore it.
    QStringList Files(const char* sub) const {
        QStringList files = QDir(Path(QLatin1String(sub))).entryList(QDir::Files);
        files.removeAll(QStringLiteral("XQLrun.lock"));
        return files;
    }
    // A report of the sales data set: region and city breaks, one total.
    QByteArray SalesReport(const QByteArray& output, const QByteArray& dataSet) {
        // The query sorts by region, city and name, so rows reach the two break levels in order.
        // pagespec carries the output root name and the data set path as its first two fields. The
        // detail columns 1, 10, 20 and 40 are where "North", "Oslo", "Ann" and "10.00" start in
        // the expected text. The "#,##0.00" format turns 1000.25 into 1,000.25.
        return "Sales report\r\n"
               "queryspec=.headers on\\n select region, city, name, amount from sales order by 1, 2, 3;\r\n"
               "pagespec=" +
               output + "," + dataSet +
               ",,1,0,0,0,50,0,1,1,4,2,1\r\n"
               "headspec=1,Sales by region and city\r\n"
               "breakspec=1,0\r\nbreakspec=2,0\r\n"
               "totalspec=4,40,\"#,##0.00\"\r\n"
               "detailspec=1,1,\r\ndetailspec=2,10,\r\ndetailspec=3,20,\r\ndetailspec=4,40,\"#,##0.00\"\r\n";
    }

    QTemporaryDir root;
    // Filled by Run and printed with failed expectations.
    QString errors;
};

TEST_F(KovprintTest, TwoBreakLevelsFromADataSet) {
    Write(QStringLiteral("r/two.rpt"), SalesReport("two", Path(QStringLiteral("r/sales.db3")).toUtf8()));
    // The report is given by full path, and its output lands beside it as r/two.txt.
    EXPECT_EQ(Run({Path(QStringLiteral("r/two.rpt"))}), 0) << errors.toStdString();
    EXPECT_EQ(Read(QStringLiteral("r/two.txt")), Lines(R"(            Sales by region and city              |
|
|
         city                          *0.00      |
|
region                                 *0.00      |
|
North    Oslo      Ann                 10.00      |
                   Bob                 2.50       |
         Oslo                          *12.50     |
|
         Rome      Cy                  100.00     |
         Rome                          *100.00    |
|
North                                  *112.50    |
|
South    Lima      Di                  1,000.25   |
         Lima                          *1,000.25  |
|
South                                  *1,000.25  |
|
Final Totals                     **1,112.75  |
|
)"));
    // The clean-up leaves only the report file, its output and the data set.
    EXPECT_EQ(Files("r"), QStringList({"sales.db3", "two.rpt", "two.txt"}));
    // Both the folder the program ran in and the program folder end up empty.
    EXPECT_EQ(Files("work"), QStringList());
    EXPECT_EQ(Files("prog"), QStringList());
}

// A CSV's header line is not printed; quotes go before the split; 40,000 rows all count.
TEST_F(KovprintTest, ACsvSourceOfFortyThousandRows) {
    // The quotes come off before the comma split, so "Smith, John" becomes the fields Smith and
    // John, and its 5 becomes a third field that no detailspec prints. The amount column then
    // holds "John" for that row, and only the 40,000 rows add up: each digit from 0 to 9 appears
    // 4,000 times, and 45 × 4,000 = 180000.
    QByteArray csv = "name,amount\r\n\"Smith, John\",5\r\n";
    for (int i = 0; i < 40000; ++i) csv += "row," + QByteArray::number(i % 10) + "\r\n";
    Write(QStringLiteral("r/big.csv"), csv);
    // Two detail columns, each 20 wide, so the Smith row is "Smith" padded to 20 and "John" padded
    // to 20.
    Write(QStringLiteral("r/big.rpt"), "pagespec=big," + Path(QStringLiteral("r/big.csv")).toUtf8() +
                                           ",,1,0,0,0,40,0,1,0,2,0,1\ntotalspec=2,30,0\n"
                                           "detailspec=1,1,\ndetailspec=2,20,\n");
    EXPECT_EQ(Run({Path(QStringLiteral("r/big.rpt"))}), 0) << errors.toStdString();
    const QList<QByteArray> lines = Read(QStringLiteral("r/big.txt")).split('\n');
    // The split gives 40,001 detail lines (Smith plus 40,000 rows), then the totals line at index
    // 40001, then two more pieces.
    ASSERT_EQ(lines.size(), 40001 + 3);
    EXPECT_EQ(lines[0], "Smith               John                ");
    // The header would print in the same two padded columns, so its absence shows it was skipped.
    EXPECT_FALSE(lines.contains("name                amount              "));
    EXPECT_EQ(lines[40001].trimmed(), "Final Totals           **180000");
}

TEST_F(KovprintTest, AMissingDataSetPrintsNoStaleRows) {
    Write(QStringLiteral("r/gone.rpt"), SalesReport("gone", Path(QStringLiteral("r/none.db3")).toUtf8()));
    Write(QStringLiteral("r/goneQry.txt"), "region,city,name,amount\nStale,Stale,Stale,99\n");
    EXPECT_EQ(Run({Path(QStringLiteral("r/gone.rpt"))}), 2);
    EXPECT_TRUE(errors.contains("none.db3 does not exist")) << errors.toStdString();
    const QByteArray out = Read(QStringLiteral("r/gone.txt"));
    EXPECT_TRUE(out.startsWith("            Sales by region and city")) << out.constData();
    EXPECT_FALSE(out.contains("Stale"));
    EXPECT_TRUE(out.contains("Final Totals                     **0.00"));
}

// Names that a shell would take apart or run stay whole: nothing runs, the report prints.
TEST_F(KovprintTest, NamesWithShellCharactersStayNames) {
    // A quote, a semicolon, a $( ) and blanks all appear in one file name. The file is a copy of
    // sales.db3, so the report must total 1,112.75, and no "pwned" file may appear in work/ or
    // prog/.
    const QString odd = QStringLiteral("r/we'ird; $(touch pwned) x.db3");
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("r/sales.db3")), Path(odd)));
    Write(QStringLiteral("r/odd.rpt"), SalesReport("odd", Path(odd).toUtf8()));
    EXPECT_EQ(Run({Path(QStringLiteral("r/odd.rpt"))}), 0) << errors.toStdString();
    EXPECT_TRUE(Read(QStringLiteral("r/odd.txt")).contains("**1,112.75"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("work/pwned"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("prog/pwned"))));
}

// Both reports sit in prog/, so the bare names in the cases are found through the program folder.
// Each case names the outputs expected in prog/ and whether work/ is left empty.
TEST_F(KovprintTest, CommandLineRules) {
    Write(QStringLiteral("prog/a.rpt"), SalesReport("a", Path(QStringLiteral("r/sales.db3")).toUtf8()));
    Write(QStringLiteral("prog/b.rpt"), SalesReport("b", Path(QStringLiteral("r/sales.db3")).toUtf8()));
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QStringList outputs;  // in prog/
        bool cleanedUp;
    };
    const Case cases[] = {
        {"two names, one blank: both", {"a.rpt b.rpt"}, 0, {"a.txt", "b.txt"}, true},
        {"separate arguments", {"a.rpt", "b.rpt"}, 0, {"a.txt", "b.txt"}, true},
        {"commas and semicolons", {"a.rpt,b.rpt;"}, 0, {"a.txt", "b.txt"}, false},
        {"two blanks end the list at once", {"a.rpt  b.rpt"}, 0, {"a.txt"}, false},
        {"a missing file ends the list", {"nosuch.rpt", "a.rpt"}, 1, {}, true},
        {"the information box, then the next name", {"?", "a.rpt"}, 0, {"a.txt"}, true},
        {"an empty command line cleans up", {}, 0, {}, true},
    };
    for (const Case& c : cases) {
        // Removes the outputs of the case before, so each case checks only its own.
        for (const char* f : {"prog/a.txt", "prog/b.txt"}) QFile::remove(Path(QLatin1String(f)));
        EXPECT_EQ(Run(c.arguments), c.exitCode) << c.name << errors.toStdString();
        QStringList outputs;
        for (const QString& f : Files("prog"))
            if (f.endsWith(QLatin1String(".txt")) && !f.endsWith(QLatin1String("Qry.txt"))) outputs << f;
        EXPECT_EQ(outputs, c.outputs) << c.name;
        EXPECT_EQ(Files("work").isEmpty(), c.cleanedUp) << c.name << Files("work").join(' ').toStdString();
        // The "?" case must write an about text into errors before going on to a.rpt.
        if (c.arguments.value(0) == QLatin1String("?")) {
            EXPECT_TRUE(errors.contains("about")) << errors.toStdString();
        }
    }
}

TEST_F(KovprintTest, HtmlModeWritesAnHtmFileWithDateAndTime) {
    // A queryspec starting with "html" makes the output r/web.htm. The heading's [DATE] and [TIME]
    // must be filled in. The query has no order by, so the check looks only for the Oslo row
    // somewhere in the output. Its detail columns are at 1, 10, 20 and 30, and the unformatted
    // amount prints as 10.
    Write(QStringLiteral("r/web.rpt"),
          "queryspec=html.headers on\\n select * from sales;\n"
          "pagespec=web," +
              Path(QStringLiteral("r/sales.db3")).toUtf8() +
              ",,1,0,0,0,50,0,1,1,4,0,0\nheadspec=0,At [DATE] [TIME]\n"
              "detailspec=1,1,\ndetailspec=2,10,\ndetailspec=3,20,\ndetailspec=4,30,\n");
    EXPECT_EQ(Run({Path(QStringLiteral("r/web.rpt"))}), 0) << errors.toStdString();
    const QByteArray html = Read(QStringLiteral("r/web.htm"));
    EXPECT_TRUE(html.startsWith("<html>\n")) << html.constData();
    EXPECT_FALSE(html.contains("[DATE]") || html.contains("[TIME]"));
    EXPECT_TRUE(html.contains("North    Oslo      Ann       10"));
    EXPECT_TRUE(html.endsWith("</pre></body></html>\n"));
}

}  // namespace
}  // namespace kov::test
