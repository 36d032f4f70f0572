// The report engine and its two spec readers, on texts in memory.
#include <gtest/gtest.h>

#include <QBuffer>
#include <utility>
#include <vector>

#include "core/report/ReportEngine.h"
#include "core/report/ReportSpec.h"

namespace kov::report {
namespace {

// A fixed clock, so every run prints the same date and time; the headings below expect
// "03-05-2024" and, in HTML mode, "02:07 PM" from it.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));

// Prints a report into a memory buffer and returns it as UTF-8 text; when count is given it
// receives the rows and skipped lines that PrintReport returned. The output name is what HTML mode
// escapes into its title.
QString Print(const ReportSpec& spec, const QString& input, const ReportRules& rules = kPrintRules,
              ReportCount* count = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ReportCount counted = PrintReport(spec, rules, input, buffer, kNow, QStringLiteral("/r/out<1>.htm"));
    if (count) *count = counted;
    return QString::fromUtf8(buffer.data());
}

// A line of width blanks with texts placed at 1-based columns.
QString Line(int width, std::vector<std::pair<int, QString>> placed) {
    QString line(width, QLatin1Char(' '));
    // Each text overwrites its own length starting at column - 1, so a later text wins where two
    // overlap. A text running past the width lengthens the line: Line(10, {{8, "abcd"}}) gives 11
    // characters before left() cuts it to seven blanks and "abc".
    for (const auto& [column, text] : placed) line.replace(column - 1, text.size(), text);
    return line.left(width);
}

// One break on the city, a total of the amount; details city, name, amount.
const QString kCitySpec = QStringLiteral(
    "pagespec=out,data.csv,,1,0,0,0,40,0,1,1,3,1,1\n"
    "headspec=0,Sales\n"
    "breakspec=1,0\n"
    "totalspec=3,30,#0.00\n"
    "detailspec=1,1,\n"
    "detailspec=2,8,\n"
    "detailspec=3,30,#0.00\n");

TEST(ReportEngine, PrintsGroupsTheirTotalsAndTheReportTotal) {
    // The input's second data row ends in CRLF and the others in LF, so both kinds of line end
    // meet the same rules.
    const QString out = Print(ReadKeywordSpec(kCitySpec),
                              QStringLiteral("city,name,amount\nOslo,Ann,10\nOslo,Bob,5.5\r\nRome,Cy,2\n"));
    const QStringList expected = {
        Line(40, {{18, "Sales"}}),
        "",
        // The header's "city" differs from the first row's city: a group of zeros first.
        Line(40, {{1, "city"}, {30, "*0.00"}}),
        "",
        Line(40, {{1, "Oslo"}, {8, "Ann"}, {30, "10.00"}}),
        Line(40, {{8, "Bob"}, {30, "5.50"}}),
        Line(40, {{1, "Oslo"}, {30, "*15.50"}}),
        "",
        Line(40, {{1, "Rome"}, {8, "Cy"}, {30, "2.00"}}),
        Line(40, {{1, "Rome"}, {30, "*2.00"}}),
        "",
        "Final Totals    " + Line(40, {{30, "*17.50"}}).mid(6 + 16).replace("*", "**"),
        "",
        ""};
    // The whole output is compared, so any change in padding, blank lines or the trailing "\n\n"
    // fails here.
    EXPECT_EQ(out, expected.join('\n'));
}

// Short lines, quotes, a trailer after "endit", no row limit.
TEST(ReportEngine, DataLineRules) {
    const ReportSpec spec = ReadKeywordSpec(kCitySpec);
    // One input per case, a text the output must contain, a text it must not contain (an empty one
    // skips that check), and the expected row and skip counts.
    struct Case {
        const char* name;
        QString input;
        QString contains;
        QString absent;
        qint64 rows, skipped;
    };
    QString many = QStringLiteral("city,name,amount\n");
    // 40000 rows of amount 1 must all be counted and summed to 40000.00.
    for (int i = 0; i < 40000; ++i) many += QStringLiteral("Oslo,n,1\n");
    const Case cases[] = {
        {"a line short of values is skipped", "c,n,a\nOslo,Ann,10\nOslo\nOslo,Bob,1\n",
         Line(40, {{1, "Oslo"}, {30, "*11.00"}}), "", 2, 1},
        {"quotes go before the split", "c,n,a\n\"Oslo\",\"Smith, J\",7\n", Line(40, {{1, "Oslo"}, {8, "Smith"}, {30, " J"}}),
         "\"", 1, 0},
        {"lines after endit are no rows", "c,n,a\nOslo,Ann,1\nENDIT\nnote,one,5\nthanks\n",
         "**1.00" + QString(6, ' ') + "\n\nnote,one,5\nthanks\n", "*6.00", 1, 0},
        {"no row limit", many, Line(40, {{1, "Oslo"}, {30, "*40000.00"}}), "", 40000, 0},
        {"CR alone ends a line", "c,n,a\rOslo,Ann,1\rRome,Bo,2\r", Line(40, {{1, "Rome"}, {8, "Bo"}, {30, "2.00"}}),
         "\r", 2, 0},
    };
    for (const Case& c : cases) {
        ReportCount count;
        const QString out = Print(spec, c.input, kPrintRules, &count);
        EXPECT_TRUE(out.contains(c.contains)) << c.name << "\n" << out.toStdString();
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(out.contains(c.absent)) << c.name << "\n" << out.toStdString();
        }
        EXPECT_EQ(count.rows, c.rows) << c.name;
        EXPECT_EQ(count.skipped, c.skipped) << c.name;
    }
}

TEST(ReportEngine, HeadingLineOnePlacesDateAndPageNumber) {
    const ReportSpec spec = ReadKeywordSpec(QStringLiteral(
        "pagespec=o,d.csv,,3,99,2,4,30,1,1,2,0,0,0\nheadspec=1,Title\nheadspec=0,  second  \n"));
    // Page column beyond the width moves to width - 4; field 9 is raised to field 7; page 3 > 1
    // writes those blank lines first.
    const QString first = Line(30, {{12, "Title"}, {2, "03-05-2024"}, {26, "3"}});
    // Empty input still prints headings and a Final Totals line. There are four blank lines before
    // heading one, "  second  " is printed trimmed, and 30 - 6 - 16 leaves 8 blanks after the
    // label.
    EXPECT_EQ(Print(spec, ""), "\n\n\n\n" + first + "\n\n\nsecond\n\nFinal Totals    " + QString(8, ' ') + "\n\n");
    // Too long a heading is not placed.
    const ReportSpec wide = ReadKeywordSpec(QStringLiteral("pagespec=o,d.csv,,1,0,0,0,4,0,0,1,0,0,0\nheadspec=0,Title\n"));
    // A 5-letter title does not fit a width of 4, so the heading line stays all blanks.
    EXPECT_EQ(Print(wide, "").section('\n', 0, 0), "    ");
}

TEST(ReportEngine, HtmlModeIsWellFormedAndFillsDateAndTime) {
    ReportSpec spec = ReadKeywordSpec(
        "queryspec=HTMLselect 1\n" + kCitySpec + "headspec=3,At [DATE] [TIME]\n" +
        "pagespec=out,data.db3,,1,0,0,0,40,0,1,2,3,1,1\n");
    EXPECT_TRUE(spec.html);
    EXPECT_EQ(spec.query, "select 1");
    const QString out = Print(spec, "c,n,a\nOslo,<i>Ann</i>,1\n");
    // In HTML the headings are written without padding, [DATE] and [TIME] are filled from kNow
    // with 14:07 as 02:07 PM, and only the title's output name is escaped.
    EXPECT_TRUE(out.startsWith("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>/r/out&lt;1&gt;.htm</title>\n"
                               "</head>\n<body>\n<pre>\nSales\n\nAt 03-05-2024 02:07 PM\n\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("<i>Ann</i>"));  // data may hold markup on purpose
    EXPECT_TRUE(out.contains("<b>Final Totals    "));
    EXPECT_TRUE(out.endsWith("</b>\n\n</pre></body></html>\n"));
}

TEST(ReportEngine, ConverterRules) {
    const ReportSpec spec = ReadKeywordSpec(kCitySpec);
    // The header's city equals the first row's city, so no group opens before the details.
    const QString out = Print(spec, "city,n,a\ncity,Ann,1.5\ncity,Bo,2\n", kConverterRules);
    EXPECT_TRUE(out.startsWith(Line(40, {{18, "Sales"}}) + "\n\n" + Line(40, {{1, "city"}, {8, "Ann"}, {30, "1.50"}})));
    // Under the converter rules the detail amount goes through "#0.00" ("1.50"), but the totals
    // print "3.5". The final label is indented ten blanks, with its stars after the amount.
    EXPECT_TRUE(out.contains(Line(40, {{1, "city"}, {30, "*3.5"}}) + "\n\n"));
    EXPECT_TRUE(out.endsWith(Line(40, {{1, "          Final Totals"}, {27, "3.5**"}}) + "\n\n"));
}

TEST(ReportSpecReaders, PositionalFormCountsItsLines) {
    QStringList lines = {"Out", "shop.db3", "select a,b,c from t", "1", "0", "0", "0", "40", "0", "1",
                         "2", "3", "0", "0"};
    lines << "0" << "Head one" << "1" << "Head two";
    // 14 page lines, two level-and-text heading pairs and three number, position and edit-word
    // triples make the 27 lines the form counts.
    for (int d = 1; d <= 3; ++d) lines << QString::number(d) << QString::number(d * 10) << "#,##0";
    ASSERT_EQ(lines.size(), 27);
    const ReportSpec spec = ReadPositionalSpec(lines.join("\r\n") + "\r\n");
    EXPECT_TRUE(spec.complete);
    EXPECT_EQ(spec.query, "select a,b,c from t");
    EXPECT_EQ(spec.headings.size(), 2);
    EXPECT_EQ(spec.headings[1].text, "Head two");
    ASSERT_EQ(spec.details.size(), 3);
    EXPECT_EQ(spec.details[2].position, 30);
    EXPECT_EQ(spec.details[2].editWord, "#,##0");
    lines.removeLast();
    // Dropping the last edit word leaves the form one line short, and the spec is then marked
    // incomplete; an empty text is incomplete too.
    EXPECT_FALSE(ReadPositionalSpec(lines.join("\n")).complete);
    EXPECT_FALSE(ReadPositionalSpec("").complete);
}

// Counts are limited, out-of-range numbers are cut and noted, and nothing of it can crash a run.
TEST(ReportSpecReaders, BadNumbersAreLimited) {
    const ReportSpec spec = ReadKeywordSpec(QStringLiteral(
        "pagespec=o,d.csv,,1,0,0,0,100000,0,1,-3,500,12,-1\nbreakspec=999,-5\ndetailspec=999,1,#\n"));
    EXPECT_EQ(spec.width, kMaxNumber);
    EXPECT_EQ(spec.headings.size(), 0);
    EXPECT_EQ(spec.details.size(), kMaxDetails);
    EXPECT_EQ(spec.breaks.size(), kMaxBreaks);
    EXPECT_EQ(spec.totals.size(), 0);
    EXPECT_EQ(spec.breaks[0].blankLinesAfter, 0);
    ASSERT_EQ(spec.notes.size(), 1);
    EXPECT_TRUE(spec.notes[0].contains("100000")) << spec.notes[0].toStdString();
    ReportCount count;
    // The only data line, "a,b", has too few values for the details and counts as skipped.
    const QString out = Print(spec, "h\na,b\n", kPrintRules, &count);
    EXPECT_EQ(count.rows, 0);  // 99 detail columns want 98 values
    EXPECT_EQ(count.skipped, 1);
    // Every level's break field is out of the row: each total line is a "Final Totals" line.
    EXPECT_EQ(out.section('\n', 0, 0), "Final Totals    " + QString(kMaxNumber - 6 - 16, ' '));
}

}  // namespace
}  // namespace kov::report
