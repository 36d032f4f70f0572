// The grid control: filling from result text, the cell record, mouse sizing and selection, in-place
// editing, arrow keys, scrolling, what painting draws, and printing.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "screen/grid/UcGrid.h"

namespace kov::test {
namespace {

using screen::GridError;
using screen::UcGrid;

// Every text a painter draws, with the page it is on, where it starts and whether its font is bold.
struct DrawnText {
    int page = 0;
    QString text;
    QPointF at;
    bool bold = false;
};

class RecordingEngine final : public QPaintEngine {
public:
    // AllFeatures tells the painter the engine can do everything, so it does not emulate any
    // feature through other draw calls.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The painter reports only the parts of its state that changed, so the last font and transform
    // seen stay current until the next change.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyFont) font = state.font();
        if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
    }
    // The other draw calls record nothing: only text is kept.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // The page is read when the text is drawn, so text drawn after the test bumps the counter
        // is labelled with the next page. The position goes through the last transform, so it is
        // in device coordinates rather than the painter's local ones.
        texts.push_back({page, item.text(), transform.map(at), font.bold()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    // Starts at 0 and is raised only by the test, in the print callback.
    int page = 0;
    QFont font;
    QTransform transform;
};

// A paint device of a given pixel size and resolution whose engine is the recorder, so painting
// into it keeps only the texts.
class RecordingDevice final : public QPaintDevice {
public:
    RecordingDevice(QSize size, int dpi) : size_(size), dpi_(dpi) {}
    // The engine is mutable because paintEngine is const but must return a writable engine.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                // Pixels to millimetres through 25.4 mm per inch, in integer steps: 300 px at 96
                // dpi gives 300 * 254 / 960 = 79.
                return size_.width() * 254 / (10 * dpi_);
            case PdmHeightMM:
                return size_.height() * 254 / (10 * dpi_);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // With a pixel ratio of 1 the scaled ratio is the scale factor itself.
                return int(devicePixelRatioFScale());
            default:
                // Any other metric reads as 0.
                return 0;
        }
    }

private:
    QSize size_;
    int dpi_;
};

// The texts painting draws, in drawing order.
std::vector<DrawnText> Painted(UcGrid& grid) {
    // The device matches the grid's size and resolution, so the grid lays out as it does on
    // screen. Positions come out in the grid's own coordinates, not the viewport's.
    RecordingDevice device(grid.size(), grid.logicalDpiX());
    grid.render(&device);
    return device.engine.texts;
}

// Rows 0..Rows, each from column 0 to Cols, as the cells hold them.
QList<QStringList> Cells(const UcGrid& grid) {
    QList<QStringList> rows;
    // Both bounds are inclusive, so row 0 (titles) and column 0 (the fixed column) are included.
    // Rows 3 and Cols 2 give 4 lists of 3 cells.
    for (int r = 0; r <= grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c <= grid.Cols(); ++c) row << grid.CellText(r, c);
        rows << row;
    }
    return rows;
}

// {{"a","b"},{"1","2"}} gives "a|b/1|2", the form the fill cases compare against.
QString Join(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('/'));
}

// A grid of 300 x 200 pixels on screen. Fixed column 70 wide, fixed row 20 high, so cell (r, c) of the
// first view has its top-left corner at (70 * c, 20 * r).
class GridTest : public ::testing::Test {
protected:
    // The grid is shown so the viewport has its size and the edit box can report itself visible.
    GridTest() {
        grid.resize(300, 200);
        grid.show();
    }

    QWidget* View() { return grid.viewport(); }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
              Qt::MouseButtons buttons = Qt::LeftButton) {
        // The event carries both the viewport-local point and the same point in screen
        // coordinates.
        QMouseEvent event(type, at, View()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(View(), &event);
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at); }
    // The held buttons stay LeftButton, so after a Press the move reads as a drag.
    void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton); }
    // No button is held once the left one is released.
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Click(QPoint at) {
        Press(at);
        Release(at);
    }
    // The middle of a cell in the first view.
    static QPoint CellPoint(int row, int col) { return {70 * col + 30, 20 * row + 10}; }

    UcGrid grid;
};

struct FillCase {
    const char* name;
    QString text;
    int cols;
    int rows;
    QString cells;  // rows joined by "/", cells by "|"
};

TEST_F(GridTest, FillFromTextMakesTitlesRowsAndOneBlankEntryRow) {
    // Row 0 holds the corner text and titles. Each data row has a blank fixed cell. A final blank
    // row is added, so two data lines give Rows 3.
    const QString three = QStringLiteral("kov|a|b/|1|2/|3|4/||");
    const FillCase cases[] = {
        {"three lines each ended", QStringLiteral("a,b\r\n1,2\r\n3,4\r\n"), 2, 3, three},
        {"no final break", QStringLiteral("a,b\r\n1,2\r\n3,4"), 2, 3, three},
        {"bare line feeds", QStringLiteral("a,b\n1,2\n3,4\n"), 2, 3, three},
        {"one column is filled", QStringLiteral("name\r\nx\r\n\r\ny\r\n"), 1, 4,
         QStringLiteral("kov|name/|x/|/|y/|")},
        {"a line without a comma stays blank", QStringLiteral("a,b\r\nlonely\r\n1,2\r\n"), 2, 3,
         QStringLiteral("kov|a|b/||/|1|2/||")},
        {"extra fields get untitled columns", QStringLiteral("a,b\r\n1,2,3,4\r\n5,6\r\n"), 4, 3,
         QStringLiteral("kov|a|b||/|1|2|3|4/|5|6||/||||")},
        {"no quoting", QStringLiteral("a,b\r\n\"x,y\",z\r\n"), 3, 2,
         QStringLiteral("kov|a|b|/|\"x|y\"|z/|||")},
    };
    // Every case refills the same grid, so a fill must drop earlier columns. The 4-column case
    // followed by the 3-column one proves that Cols shrinks.
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid.FillFromText(c.text, QStringLiteral("kov"));
        EXPECT_EQ(grid.Cols(), c.cols);
        EXPECT_EQ(grid.Rows(), c.rows);
        EXPECT_EQ(Join(Cells(grid)), c.cells);
    }

    // Empty text: no columns, the rows stay as many as they were, the corner is set.
    grid.SetRows(7);
    // With no text the row count is left as set before.
    grid.FillFromText(QString(), QStringLiteral("corner"));
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("corner"));

    // The list form follows the same rules.
    grid.Fill(QStringLiteral("c"), {QStringLiteral("a"), QStringLiteral("b")},
              {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {QStringLiteral("4")}});
    // The widest row sets the columns to 3, the short row is padded with blanks, and a blank row
    // follows.
    EXPECT_EQ(Join(Cells(grid)), QStringLiteral("c|a|b|/|1|2|3/|4||/|||"));
}

TEST_F(GridTest, FillCopesWithWideLongAndOddValues) {
    QStringList titles;
    for (int c = 1; c <= 5000; ++c) titles << QStringLiteral("t%1").arg(c);
    const QString longValue(10000, QLatin1Char('x'));
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // The first line makes 5000 titles. The second holds a value with an embedded NUL and a
    // 10000-character value.
    grid.FillFromText(titles.join(QLatin1Char(',')) + QStringLiteral("\r\n") + withNul + QLatin1Char(',') +
                          longValue + QStringLiteral("\r\n"),
                      QStringLiteral("kov"));
    EXPECT_EQ(grid.Cols(), 5000);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.CellText(0, 5000), QStringLiteral("t5000"));
    EXPECT_EQ(grid.CellText(1, 1), withNul);
    EXPECT_EQ(grid.CellText(1, 2), longValue);
    // Only the cells in view are drawn.
    EXPECT_LT(Painted(grid).size(), 50u);
    // The picture has the widget's size however wide the content is.
    EXPECT_EQ(grid.Picture().size(), grid.size());
}

TEST_F(GridTest, CellRecordsReadsAndOutOfRangeErrors) {
    grid.FillFromText(QStringLiteral("a,b\r\n1,2\r\n3,4\r\n"), QStringLiteral("kov"));
    // Fresh cells are 70 px wide and 20 px high, as the fixture's layout assumes.
    EXPECT_EQ(grid.FldWidth(2, 1), 70);
    EXPECT_EQ(grid.FldHeight(2, 1), 20);
    EXPECT_FALSE(grid.FldEditable(1, 0));
    EXPECT_TRUE(grid.FldEditable(1, 2));
    // The fixed column reads 2 and a data cell reads 0.
    EXPECT_EQ(grid.FldAlign(1, 0), 2);
    EXPECT_EQ(grid.FldAlign(1, 1), 0);
    EXPECT_EQ(grid.FldAlign(0, 2), 1);  // every title reads centred
    EXPECT_EQ(grid.FldFontName(2, 2), grid.GridFont().family());

    // Data reads take 0 or less as 1 and give "" outside.
    const struct {
        int row, col;
        const char* text;
    } reads[] = {{0, 0, "1"}, {-5, 2, "2"}, {2, 0, "3"}, {4, 1, ""}, {1, 3, ""}};
    for (const auto& read : reads) {
        SCOPED_TRACE(testing::Message() << read.row << "," << read.col);
        EXPECT_EQ(grid.Data(read.row, read.col), QString::fromUtf8(read.text));
    }

    // Each call is just past an edge: row -1 or 5 against Rows 3, column -1, 3 or 5 against Cols
    // 2.
    const std::function<void()> outside[] = {
        [&] { grid.FldAlign(-1, 0); },        [&] { grid.FldAlign(4, 1); },
        [&] { grid.FldWidth(0, 3); },         [&] { grid.FldHeight(0, -1); },
        [&] { grid.SetFldWidth(-1, 0, 90); }, [&] { grid.SetFldAlign(0, 3, 1); },
        [&] { grid.FldFontBold(5, 5); },      [&] { grid.SetFldFontName(-1, -1, QStringLiteral("x")); },
    };
    for (std::size_t i = 0; i < std::size(outside); ++i) {
        SCOPED_TRACE(i);
        try {
            outside[i]();
            // Reached only if the call returned without throwing. An error of another type would
            // escape the test.
            ADD_FAILURE() << "no error";
        } catch (const GridError& error) {
            EXPECT_EQ(error.number, 380);
            EXPECT_STREQ(error.what(), "Invalid property value");
        }
    }

    // Appending rows past the spare room keeps every cell; a new column's title cell is not editable.
    for (int i = 0; i < 120; ++i) grid.AddRow();
    // 120 rows added to 3 gives 123, and one column added to 2 gives 3.
    grid.AddCol();
    EXPECT_EQ(grid.Rows(), 123);
    EXPECT_EQ(grid.Cols(), 3);
    // Rows 0 to 2 keep their text after the row store grows, and the new column is blank.
    EXPECT_EQ(Join(Cells(grid).mid(0, 3)), QStringLiteral("kov|a|b|/|1|2|/|3|4|"));
    EXPECT_FALSE(grid.FldEditable(0, 3));
    EXPECT_TRUE(grid.FldEditable(123, 3));
    EXPECT_EQ(grid.FldWidth(0, 3), 70);
}

TEST_F(GridTest, DraggingABorderSizesTheColumnOrRow) {
    struct Case {
        const char* name;
        bool sizable;
        QPoint press;
        QPoint to;
        int width1;   // column 1
        int height0;  // fixed row
        int height1;  // row 1
    } const cases[] = {
        {"column wider", true, {140, 10}, {190, 10}, 120, 20, 20},
        {"column to 11 px", true, {140, 10}, {81, 10}, 11, 20, 20},
        {"column under 10 px stays", true, {140, 10}, {78, 10}, 70, 20, 20},
        {"row 1 taller", true, {100, 40}, {100, 70}, 70, 20, 50},
        {"fixed row taller", true, {100, 20}, {100, 45}, 70, 45, 20},
        {"not sizable", false, {140, 10}, {190, 10}, 70, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts at 70 px again, so refilling must reset sizes. Otherwise x = 140 would
        // no longer be a border after the first case.
        grid.FillFromText(QStringLiteral("a,b\r\n1,2\r\n3,4\r\n"), QStringLiteral("kov"));
        grid.SetSizable(c.sizable);
        QSignalSpy clicks(&grid, &UcGrid::Click);
        QSignalSpy moves(&grid, &UcGrid::MouseMove);
        Press(c.press);
        Move(c.to);
        Release(c.to);
        EXPECT_EQ(moves.size(), 1);
        // A column's width is read through row 0 and a row's height through column 0; a resize
        // applies to the whole column or row.
        EXPECT_EQ(grid.FldWidth(0, 1), c.width1);
        EXPECT_EQ(grid.FldHeight(0, 0), c.height0);
        EXPECT_EQ(grid.FldHeight(1, 0), c.height1);
        // A release that ends a resize selects nothing.
        EXPECT_EQ(clicks.size(), c.sizable ? 0 : 1);
    }
}

TEST_F(GridTest, ReleaseSelectsTheCellAndOpensTheEditBox) {
    struct Case {
        const char* name;
        QPoint at;
        bool editable;
        bool cellEditable;
        int row, col;
        bool editing;
    } const cases[] = {
        {"data cell", CellPoint(2, 1), true, true, 2, 1, true},
        {"title", CellPoint(0, 1), true, true, 0, 1, false},
        {"fixed column", CellPoint(2, 0), true, true, 2, 0, false},
        {"past the last column", CellPoint(1, 3), true, true, 1, -1, false},
        {"below the last row", CellPoint(6, 1), true, true, -1, 1, false},
        {"grid not editable", CellPoint(2, 1), false, true, 2, 1, false},
        {"cell not editable", CellPoint(2, 1), true, false, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.FillFromText(QStringLiteral("a,b\r\n1,2\r\n3,4"), QStringLiteral("kov"));
        grid.SetEditable(c.editable);
        grid.SetFldEditable(2, 1, c.cellEditable);
        grid.SetSelectedRow(1);
        grid.SetSelectedCol(2);
        QSignalSpy clicks(&grid, &UcGrid::Click);
        QSignalSpy downs(&grid, &UcGrid::MouseDown);
        QSignalSpy ups(&grid, &UcGrid::MouseUp);
        Click(c.at);
        EXPECT_EQ(grid.SelectedRow(), c.row);
        EXPECT_EQ(grid.SelectedCol(), c.col);
        ASSERT_EQ(clicks.size(), 1);
        // Click gives the old selection (1, 2) first, then the new row and column.
        EXPECT_EQ(clicks[0], QVariantList({1, 2, c.row, c.col}));
        EXPECT_EQ(downs.size(), 1);
        ASSERT_EQ(ups.size(), 1);
        // MouseUp's third and fourth values are the viewport x and y of the release.
        EXPECT_EQ(ups[0][2].toInt(), c.at.x());
        EXPECT_EQ(ups[0][3].toInt(), c.at.y());
        EXPECT_EQ(grid.EditBox()->isVisible(), c.editing);
        if (c.editing) {
            // The box sits 2 px inside the cell's top-left corner and shows the text wholly selected.
            EXPECT_EQ(grid.EditBox()->geometry(), QRect(70 + 2, 40 + 2, 68, 18));
            // Row 2, column 1 holds "3" from the second data line.
            EXPECT_EQ(grid.EditBox()->text(), QStringLiteral("3"));
            EXPECT_EQ(grid.EditBox()->selectedText(), QStringLiteral("3"));
        }
    }

    QSignalSpy doubles(&grid, &UcGrid::DblClick);
    // A double click on a title also raises DblClick, though titles open no edit box.
    QTest::mouseDClick(View(), Qt::LeftButton, {}, CellPoint(0, 1));
    EXPECT_EQ(doubles.size(), 1);
}

TEST_F(GridTest, TypingWritesTheCellKeyByKey) {
    grid.FillFromText(QStringLiteral("a,b\r\n1,2\r\n3,4"), QStringLiteral("kov"));
    // Even without a final line break a blank row is added after the two data rows.
    ASSERT_EQ(grid.Rows(), 3);
    QSignalSpy changes(&grid, &UcGrid::ChangeData);

    Click(CellPoint(1, 2));  // "2", wholly selected: the first key replaces it
    QTest::keyClicks(grid.EditBox(), QStringLiteral("xy"));
    EXPECT_EQ(grid.Data(1, 2), QStringLiteral("xy"));
    EXPECT_EQ(grid.Rows(), 3);
    ASSERT_EQ(changes.size(), 2);
    // Each key raises ChangeData with the cell's row and column: "x", then "xy".
    EXPECT_EQ(changes[1], QVariantList({1, 2}));

    // Typing in the blank last row appends the next blank row, once.
    Click(CellPoint(3, 1));
    QTest::keyClicks(grid.EditBox(), QStringLiteral("new"));
    EXPECT_EQ(grid.Data(3, 1), QStringLiteral("new"));
    // Only the first key in row 3 appends a row. After it row 3 is no longer last, so "e" and "w"
    // add none, and the three keys bring the changes to 5.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(changes.size(), 5);

    // Arrow keys write nothing.
    QTest::keyClick(grid.EditBox(), Qt::Key_Up);
    EXPECT_EQ(changes.size(), 5);
}

TEST_F(GridTest, ArrowKeysMoveTheSelectionAndTheCaret) {
    struct Case {
        const char* name;
        int row, col;
        int caret;  // before the key; -1: the text as the click left it, wholly selected
        Qt::Key key;
        int toRow, toCol;
    } const cases[] = {
        {"left", 2, 2, -1, Qt::Key_Left, 2, 1},
        {"left in column 1", 2, 1, -1, Qt::Key_Left, 2, 1},
        {"left moves the caret first", 2, 2, 2, Qt::Key_Left, 2, 2},
        {"left after the first character", 2, 2, 1, Qt::Key_Left, 2, 2},
        {"left with the caret at the start", 2, 2, 0, Qt::Key_Left, 2, 1},
        {"right", 2, 2, -1, Qt::Key_Right, 2, 3},
        {"right in the last column", 2, 3, -1, Qt::Key_Right, 2, 3},
        {"right moves the caret first", 2, 2, 1, Qt::Key_Right, 2, 2},
        {"right before the last character", 2, 2, 2, Qt::Key_Right, 2, 2},
        {"right with the caret at the end", 2, 2, 3, Qt::Key_Right, 2, 3},
        {"up", 2, 2, -1, Qt::Key_Up, 1, 2},
        {"up on row 1", 1, 2, -1, Qt::Key_Up, 1, 2},
        {"down", 2, 2, -1, Qt::Key_Down, 3, 2},
        {"down on the last row", 3, 2, -1, Qt::Key_Down, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With auto-add off, a down key on the last row cannot grow the grid. Every case resets
        // the grid to 3 x 3 cells of "abc" before clicking.
        grid.SetAutoAddNextRow(false);
        grid.SetCols(3);
        grid.SetRows(3);
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col) grid.SetData(r, col, QStringLiteral("abc"));
        Click(CellPoint(c.row, c.col));
        ASSERT_TRUE(grid.EditBox()->isVisible());
        if (c.caret >= 0) grid.EditBox()->setCursorPosition(c.caret);
        QTest::keyClick(grid.EditBox(), c.key);
        EXPECT_EQ(grid.SelectedRow(), c.toRow);
        EXPECT_EQ(grid.SelectedCol(), c.toCol);
        // The box follows the selection and stays open.
        EXPECT_TRUE(grid.EditBox()->isVisible());
    }

    // Without the edit box the keys go to the control itself and open nothing when not editable.
    grid.SetEditable(false);
    // The last case left row 3 selected, so the key moves the selection to row 2 without opening
    // the box.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.SelectedRow(), 2);
    EXPECT_FALSE(grid.EditBox()->isVisible());
}

TEST_F(GridTest, FixedColumnShowsOwnTextRowNumbersOrTheSelectedRow) {
    grid.FillFromText(QStringLiteral("a\r\nx\r\ny\r\nz"), QStringLiteral("kov"));
    grid.SetAutoAddNextRow(false);
    // The one-column text gives rows x, y, z and the blank row, so four rows get their own fixed
    // text.
    for (int r = 1; r <= grid.Rows(); ++r) grid.SetData(r, 0, QStringLiteral("own%1").arg(r));
    grid.SetSelectedRow(2);
    const struct {
        int mode;
        QStringList shown;
    } cases[] = {
        {0, {QStringLiteral("own1"), QStringLiteral("own2"), QStringLiteral("own3"), QStringLiteral("own4")}},
        {1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {2, {QStringLiteral("*")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        grid.SetRowFixedData(c.mode);
        QStringList shown;
        for (const DrawnText& text : Painted(grid)) {
            // Painted positions are in the grid's coordinates. Mapping them into the viewport
            // removes the frame offset. x < 70 and y > 20 then keep only the fixed column's data
            // cells, leaving out the corner.
            const QPoint at = grid.viewport()->mapFrom(&grid, text.at.toPoint());
            if (at.x() < 70 && at.y() > 20) shown << text.text;
        }
        EXPECT_EQ(shown, c.shown);
        // In mode 2 only the selected row 2 shows "*". In the other modes row 2 is the second
        // entry shown.
        EXPECT_EQ(grid.FixedText(2), c.shown.size() == 1 ? c.shown[0] : c.shown[1]);
    }
}

TEST_F(GridTest, ScrollBarsMoveTheViewAndTellTheEnd) {
    grid.FillFromText(QStringLiteral("a,b\r\n1,2\r\n3,4\r\n"), QStringLiteral("kov"));
    // Three rows and two columns fit in 300 x 200, so neither bar has anywhere to go.
    EXPECT_FALSE(grid.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(grid.horizontalScrollBar()->isEnabled());

    QString text = QStringLiteral("c1,c2,c3,c4,c5,c6\r\n");
    for (int r = 1; r <= 1000; ++r) text += QStringLiteral("r%1,x,x,x,x,x\r\n").arg(r);
    grid.FillFromText(text, QStringLiteral("kov"));
    QScrollBar* rows = grid.verticalScrollBar();
    QScrollBar* cols = grid.horizontalScrollBar();
    EXPECT_TRUE(rows->isEnabled());
    EXPECT_TRUE(cols->isEnabled());
    EXPECT_EQ(rows->minimum(), 1);
    // The vertical value is the first visible row, from 1 to Rows: 1000 data rows plus the blank
    // one give 1001. The horizontal maximum equals Cols, 6.
    EXPECT_EQ(rows->maximum(), 1001);
    EXPECT_EQ(cols->maximum(), 6);

    QSignalSpy rowEnd(&grid, &UcGrid::ScrollRowsToEnd);
    QSignalSpy colEnd(&grid, &UcGrid::ScrollColumnsToEnd);
    Click(CellPoint(1, 1));
    ASSERT_TRUE(grid.EditBox()->isVisible());
    rows->setValue(500);
    EXPECT_EQ(grid.FirstVisibleRow(), 500);
    // Scrolling closes an open edit box.
    EXPECT_FALSE(grid.EditBox()->isVisible());
    const std::vector<DrawnText> painted = Painted(grid);
    const bool drawsRow500 = std::any_of(painted.begin(), painted.end(),
                                         [](const DrawnText& t) { return t.text == QStringLiteral("r500"); });
    EXPECT_TRUE(drawsRow500);
    EXPECT_EQ(rowEnd.size(), 0);
    rows->setValue(rows->maximum());
    // ScrollRowsToEnd is raised only on reaching the maximum, not at 500.
    EXPECT_EQ(rowEnd.size(), 1);
    cols->setValue(6);
    EXPECT_EQ(grid.FirstVisibleCol(), 6);
    // Column 6 is the horizontal maximum, so ScrollColumnsToEnd is raised once.
    EXPECT_EQ(colEnd.size(), 1);
}

TEST_F(GridTest, PrintingDrawsEveryCellOnPagesWithTheTitlesRepeated) {
    // 13 columns of 70 px and 41 rows of 20 px on pages of 600 x 400 px: two bands of columns
    // (0-7, 8-12), each on three pages of 19, 19 and 2 data rows.
    QStringList titles;
    for (int c = 1; c <= 12; ++c) titles << QStringLiteral("t%1").arg(c);
    QList<QStringList> rows;
    for (int r = 1; r <= 40; ++r) {
        QStringList fields;
        for (int c = 1; c <= 12; ++c) fields << QStringLiteral("%1.%2").arg(r).arg(c);
        rows << fields;
    }
    // Turned off before filling, so no blank row is added and exactly 40 data rows print.
    grid.SetAutoAddNextRow(false);
    grid.Fill(QStringLiteral("corner"), titles, rows);
    grid.SetFldFontBold(7, 3, true);

    RecordingDevice device(QSize(600, 400), grid.logicalDpiX());
    QPainter painter(&device);
    // The callback is called for each new page. It bumps the recorder's counter so later texts are
    // labelled with the next page, and returning true lets printing go on.
    grid.PrintCells(painter, [&] {
        ++device.engine.page;
        return true;
    });
    painter.end();

    const std::vector<DrawnText>& drawn = device.engine.texts;
    // Six pages, 0 to 5, take five page breaks.
    EXPECT_EQ(device.engine.page, 5);
    auto pagesOf = [&](const QString& text) {
        QList<int> pages;
        for (const DrawnText& d : drawn)
            if (d.text == text) pages << d.page;
        return pages;
    };
    // Titles are repeated on every page of their band.
    EXPECT_EQ(pagesOf(QStringLiteral("t1")), QList<int>({0, 1, 2}));
    EXPECT_EQ(pagesOf(QStringLiteral("t12")), QList<int>({3, 4, 5}));
    for (int r = 1; r <= 40; ++r) {
        for (int c = 1; c <= 12; ++c) {
            // The band of columns 0 to 7 starts at page 0 and the band of 8 to 12 at page 3, with
            // 19 data rows per page. Row 20, column 8 lands on 3 + 19 / 19 = 4. Each data text is
            // drawn exactly once.
            const int page = (c <= 7 ? 0 : 3) + (r - 1) / 19;
            EXPECT_EQ(pagesOf(QStringLiteral("%1.%2").arg(r).arg(c)), QList<int>({page})) << r << "," << c;
        }
    }
    for (const DrawnText& d : drawn)
        EXPECT_EQ(d.bold, d.text == QStringLiteral("7.3")) << d.text.toStdString();

    // And into a PDF file, over several pages.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.pdf"));
    {
        QPdfWriter pdf(path);
        // A6 at the screen resolution cannot hold all 41 rows, so printing spans several pages.
        pdf.setResolution(grid.logicalDpiX());
        pdf.setPageSize(QPageSize(QPageSize::A6));
        grid.PrintCells(pdf);
    }
    // The writer's block has closed, so the writer is destroyed before the file is read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // "/Type /Page" also matches inside "/Type /Pages", so subtracting leaves only the page
    // objects.
    EXPECT_GT(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);  // pages of the document
}

}  // namespace
}  // namespace kov::test
