// Grids on a process screen: spec lines, fills from results and files, the mouse's cell texts and
// command fields, and the grid commands.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "screen/grid/UcGrid.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using screen::UcGrid;

// A grid whose right release copies the selected row into text boxes 1 and 2 and whose double click
// notes mem0; three text boxes and a combo box beside it.
const QString kGridLine = QStringLiteral(
    "gridspec=Names|grid2text=1;1,white,black,arial,0,0,0,3000,100,1000,5000,white,silver,yellow,black,"
    "black,silver,black,-1,,note=mem0,tip,");
const QString kTextLine = QStringLiteral("txtspec=,white,black,arial,9,0,0,300,100,100,900,,,,,,,,,,,,,");

// Each test opens the test window with one grid, three text boxes and a combo box, plus any extra
// spec lines.
class GridViewTest : public ScreenTest {
protected:
    void OpenGrid(const QStringList& extra = {}) {
        // Extra lines come after the fixed ones, so the first extra grid spec becomes grid 2.
        ASSERT_TRUE(Open(QStringList{kTestWindow, kGridLine, kTextLine, kTextLine, kTextLine, kTestCombo} + extra));
        ASSERT_NE(Grid(1), nullptr);
    }
    UcGrid* Grid(int n) { return static_cast<UcGrid*>(Object(ObjectKind::Grid, n)); }
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope, so the bytes are on disk before the command
        // reads them.
        file.write(bytes);
    }
    // The middle of cell (row, col) with the default sizes: the fixed column and row are 70 by 20.
    static QPoint CellPoint(int row, int col) { return QPoint(70 * col + 35, 20 * row + 10); }
    // Mouse events go to the viewport, which is what receives them in a scroll area; for example,
    // row 2, column 2 is the point (175, 50).
    void Click(Qt::MouseButton button, int row, int col) {
        QTest::mouseClick(Grid(1)->viewport(), button, Qt::NoModifier, CellPoint(row, col));
    }
    void RunSqlite(const QString& sql) {
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("data.db3"), sql});
        // Fails the test if sqlite3 has not finished within 10 seconds.
        ASSERT_TRUE(shell.waitForFinished(10000));
        // Points the data set at the file, so grid queries read this database.
        runtime.state().currentDataSet = Path(QStringLiteral("data.db3"));
    }
    static QStringList Row(UcGrid* grid, int row) {
        QStringList cells;
        // Runs to Cols inclusive, so column 0, the fixed column, is included; row 0 therefore
        // starts with the corner text.
        for (int c = 0; c <= grid->Cols(); ++c) cells << grid->CellText(row, c);
        return cells;
    }
};

TEST_F(GridViewTest, SpecLinesMakeCurrentGridsAndShortLinesStillApply) {
    OpenGrid({QStringLiteral("gridspec=second,red,blue")});
    EXPECT_EQ(screen.Count(ObjectKind::Grid), 2);
    // The most recently made grid becomes the current one.
    EXPECT_EQ(runtime.state().currentGrid, 2);
    // The short second line leaves its grid read-only, while grid 1's full line makes it editable.
    EXPECT_FALSE(Grid(2)->Editable());
    EXPECT_TRUE(Grid(1)->Editable());
    EXPECT_EQ(Grid(1)->toolTip(), QStringLiteral("tip"));
    // The resolved font name is written back into field 4.
    EXPECT_EQ(screen.Record(ObjectKind::Grid, 1)->at(3), Grid(1)->GridFont().family());
    // gridmake= takes a whole line; one without the key makes nothing.
    runtime.RunCommand(QStringLiteral("gridmake=GRIDSPEC=third,white,black"));
    runtime.RunCommand(QStringLiteral("gridmake=third,white,black"));
    // Only the first gridmake= line made a grid: 2 + 1 = 3.
    EXPECT_EQ(screen.Count(ObjectKind::Grid), 3);
    // A line of 50 fields keeps its first 23.
    runtime.RunCommand(QStringLiteral("gridspec=") + QStringLiteral("x,").repeated(49) + QStringLiteral("x"));
    ASSERT_EQ(screen.Count(ObjectKind::Grid), 4);
    EXPECT_EQ(screen.Record(ObjectKind::Grid, 4)->size(), 23);
}

TEST_F(GridViewTest, FillsShowTheCornerAndFillThePastTheLastGridIntoTheLast) {
    OpenGrid({QStringLiteral("gridspec=no bar")});
    screen.FillGridFromText(1, QStringLiteral("a,b\r\n1,2\r\n3,4\r\n"));
    EXPECT_EQ(Row(Grid(1), 0), (QStringList{"Names", "a", "b"}));
    // The header line becomes row 0, and two data lines give 3 rows in all.
    EXPECT_EQ(Grid(1)->Rows(), 3);
    EXPECT_EQ(Row(Grid(1), 2), (QStringList{"", "3", "4"}));
    // Grid 9 does not exist; the fill goes into grid 2, the last one, which also becomes current.
    screen.FillGridFromText(9, QStringLiteral("only\r\nx\r\ny\r\n"));
    EXPECT_EQ(runtime.state().currentGrid, 2);
    EXPECT_EQ(Row(Grid(2), 0), (QStringList{"kov", "only"}));
    // One column: every value has its row.
    EXPECT_EQ(Grid(2)->Data(1, 1), QStringLiteral("x"));
    EXPECT_EQ(Grid(2)->Data(2, 1), QStringLiteral("y"));
}

TEST_F(GridViewTest, FileFillsTakeProgramFolderNamesAndIgnoreFoldersAndMissingFiles) {
    OpenGrid();
    // The explicit size keeps the embedded NUL: 9 + 11 + 8 = 28 bytes.
    Write(QStringLiteral("result.txt"), QByteArray("id,name\r\n7,O'Brien\r\n8,a\0b\r\n", 28));
    // The upper-case name still finds "result.txt".
    runtime.RunCommand(QStringLiteral("gridfromfile=1;RESULT.TXT"));
    EXPECT_EQ(Grid(1)->Data(1, 2), QStringLiteral("O'Brien"));
    EXPECT_EQ(Grid(1)->Data(2, 2).size(), 3);  // the NUL byte is a character like any other
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    // A folder, a missing file, grid 0 and grid 400 must all leave grid 1 untouched, as the
    // unchanged cell (1, 1) below shows.
    for (const QString& command : {QStringLiteral("gridin=1;sub"), QStringLiteral("gridin=1;missing.txt"),
                                   QStringLiteral("gridin=0;result.txt"), QStringLiteral("gridin=400;result.txt")})
        runtime.RunCommand(command);
    EXPECT_EQ(Grid(1)->Data(1, 1), QStringLiteral("7"));
    Write(QStringLiteral("empty.txt"), QByteArray());
    runtime.RunCommand(QStringLiteral("gridin=1;empty.txt"));
    // An empty file leaves the grid with no columns.
    EXPECT_EQ(Grid(1)->Cols(), 0);
}

TEST_F(GridViewTest, MouseEventsFillMem0AndRunTheFields) {
    OpenGrid();
    screen.FillGridFromText(1, QStringLiteral("a,b\r\nx,y\r\nz,w\r\n"));
    Click(Qt::LeftButton, 2, 2);
    EXPECT_EQ(Grid(1)->SelectedRow(), 2);
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("z"));  // column 1 of the selected row
    // The right release copies the row it selects into the text boxes from 1 on.
    Click(Qt::RightButton, 1, 2);
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("x"));
    EXPECT_EQ(screen.TextBoxText(2), QStringLiteral("y"));
    // A press puts the cell selected so far in mem0; a double click runs field 21 with its text.
    QTest::mouseDClick(Grid(1)->viewport(), Qt::LeftButton, Qt::NoModifier, CellPoint(1, 2));
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.last(), QStringLiteral("y"));
}

TEST_F(GridViewTest, RowCommandsCopyCellsToBoxesMemoryAndCombos) {
    OpenGrid();
    screen.FillGridFromText(1, QStringLiteral("a,b,c\r\nx,y,z\r\n1,2,3\r\n"));
    Grid(1)->SetSelectedRow(1);
    // "@" joins the row's cells with '|', and "$" joins them with commas.
    runtime.RunCommand(QStringLiteral("grid2mult=@"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("x|y|z"));
    runtime.RunCommand(QStringLiteral("grid2mult=$"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("x,y,z"));
    // The second number picks the first box filled, so x goes to box 2 and y to box 3.
    runtime.RunCommand(QStringLiteral("grid2text=1;2"));
    EXPECT_EQ(screen.TextBoxText(2), QStringLiteral("x"));
    EXPECT_EQ(screen.TextBoxText(3), QStringLiteral("y"));
    runtime.RunCommand(QStringLiteral("grid2txt=1;1"));
    // Every data cell, row by row, each followed by CRLF, with three empty entries after them.
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("x\r\ny\r\nz\r\n1\r\n2\r\n3\r\n\r\n\r\n\r\n"));
    auto* combo = static_cast<QComboBox*>(Object(ObjectKind::Combo, 1));
    combo->clear();
    runtime.RunCommand(QStringLiteral("grid2cmb=1;1"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    // Within each row the cells come last column first, and the current text is the first item
    // added.
    EXPECT_EQ(items, (QStringList{"z", "y", "x", "3", "2", "1", "", "", ""}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("z"));
}

TEST_F(GridViewTest, VisibilityEditingAndSelectionCommandsKeepToTheirGrid) {
    OpenGrid({QStringLiteral("gridspec=second")});
    runtime.RunCommand(QStringLiteral("gridoff=1"));
    EXPECT_FALSE(Grid(1)->isVisible());
    runtime.RunCommand(QStringLiteral("gridpop=1"));
    EXPECT_TRUE(Grid(1)->isVisible());
    runtime.RunCommand(QStringLiteral("gridedit=1"));
    EXPECT_FALSE(Grid(1)->Editable());
    runtime.RunCommand(QStringLiteral("gridedset=1"));
    EXPECT_TRUE(Grid(1)->Editable());
    runtime.RunCommand(QStringLiteral("gridsel=1"));
    EXPECT_EQ(runtime.state().currentGrid, 1);
    // Grid 3 does not exist, 0 and 400 are out of range, and the last two names are unknown
    // commands; none of them may change the state.
    for (const QString& command : {QStringLiteral("gridsel=3"), QStringLiteral("gridoff=0"),
                                   QStringLiteral("gridedit=400"), QStringLiteral("gridunknown=1"),
                                   QStringLiteral("viewanything=2")})
        runtime.RunCommand(command);
    EXPECT_EQ(runtime.state().currentGrid, 1);
    EXPECT_TRUE(Grid(1)->isVisible());
    EXPECT_TRUE(Grid(1)->Editable());
}

TEST_F(GridViewTest, QueriesFillGridsFromTheDataSet) {
    // Skipped when sqlite3 is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) GTEST_SKIP() << "no sqlite3";
    OpenGrid();
    // The table name contains a blank and is quoted.
    RunSqlite(QStringLiteral("create table \"my table\"(id, name); insert into \"my table\" values (1, 'ann'), "
                             "(2, 'bob');"));
    runtime.state().Mem(0) = QStringLiteral("my table");
    runtime.RunCommand(QStringLiteral("gridfill=1"));
    EXPECT_EQ(Row(Grid(1), 0), (QStringList{"Names", "id", "name"}));
    EXPECT_EQ(Grid(1)->Data(2, 2), QStringLiteral("bob"));
    // gridfill= also makes the table named in mem0 the current table.
    EXPECT_EQ(runtime.state().Var(Variable::Table), QStringLiteral("my table"));
    // gridqry=: TABLE stands for the current table; a file's text is the statement.
    RunSqlite(QStringLiteral("create table t(a); insert into t values (5), (6);"));
    runtime.state().Var(Variable::Table) = QStringLiteral("t");
    // "table" stands for t; with the rows 5 and 6 in descending order, the first row is 6 * 2 =
    // 12.
    runtime.RunCommand(QStringLiteral("gridqry=1;select a * 2 as twice from table order by a desc"));
    EXPECT_EQ(Row(Grid(1), 0), (QStringList{"Names", "twice"}));
    EXPECT_EQ(Grid(1)->Data(1, 1), QStringLiteral("12"));
    // The file's text is the statement, trailing blank lines included; its "TABLE" refers to t,
    // which has 2 rows.
    Write(QStringLiteral("q.sql"), "select count(*) as n from TABLE;\r\n\r\n");
    runtime.RunCommand(QStringLiteral("gridqry=1;q.sql"));
    EXPECT_EQ(Grid(1)->Data(1, 1), QStringLiteral("2"));
}

TEST_F(GridViewTest, PicturesGoToTheClipboardAndCellsToTheChosenPrinter) {
    OpenGrid();
    screen.FillGridFromText(1, QStringLiteral("name,town\r\nAnnabel,Zurich\r\n"));
    runtime.RunCommand(QStringLiteral("grid2clip=1"));
    // The clipboard holds bytes that decode as a PNG image.
    EXPECT_FALSE(QImage::fromData(platform.ClipboardImage(), "PNG").isNull());

    platform.Answer(QString());  // cancelled: nothing printed
    runtime.RunCommand(QStringLiteral("gridprint=1"));
    const QString pdf = Path(QStringLiteral("cells.pdf"));
    // A file path as the answer makes the print go to that PDF.
    platform.Answer(pdf);
    runtime.RunCommand(QStringLiteral("gridprint=1"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The file's existence has already been checked; only the text check needs pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // All four cell texts must appear in the text extracted from the PDF.
    for (const char* cell : {"name", "town", "Annabel", "Zurich"}) EXPECT_TRUE(printed.contains(QLatin1String(cell))) << cell;
}

}  // namespace
}  // namespace kov::test
