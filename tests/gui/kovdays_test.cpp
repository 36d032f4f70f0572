/*
 * Drives the calendar window through a scripted platform whose clock fixes "today", then checks
 * labels, visible and bordered day cells, clipboard text and window title. The fixture forces the
 * C locale so month names, weekday names and number texts are predictable, and it restores the
 * system locale afterwards. Every helper reads from the window that Open creates, so each test
 * calls Open first. Days sit in CalendarWindow::kCells labels named dateLabel(n). The 1st lands in
 * the column of its weekday, counted from Sunday as 0, and the picked day is the one visible cell
 * drawn with a box frame.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "apps/kovdays/CalendarWindow.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

class Kovdays : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The clock is set before the window is built, so the window opens on that day at 9:00.
    void Open(QDate today) {
        platform.now = QDateTime(today, QTime(9, 0));
        window = std::make_unique<CalendarWindow>(platform);
        window->show();
    }
    QLabel* Label(const QString& name) const { return window->findChild<QLabel*>(name); }
    QLabel* Cell(int n) const { return Label(QStringLiteral("dateLabel(%1)").arg(n)); }
    QComboBox* List(const QString& name) const { return window->findChild<QComboBox*>(name); }
    void Show(int year, int month) {
        List(QStringLiteral("YearList"))->setCurrentText(QString::number(year));
        List(QStringLiteral("MonthList"))->setCurrentText(QString::number(month));
    }
    // isVisibleTo judges visibility relative to the window, so the hidden cells before the 1st and
    // after the last day drop out; December 2026, for example, gives cells 2 to 32.
    QList<int> ShownCells() const {
        QList<int> shown;
        for (int n = 0; n < CalendarWindow::kCells; ++n)
            if (Cell(n)->isVisibleTo(window.get())) shown << n;
        return shown;
    }
    // Only the picked day is expected here, so a correct grid yields a list of exactly one cell.
    QList<int> BorderedCells() const {
        QList<int> bordered;
        for (int n = 0; n < CalendarWindow::kCells; ++n)
            if (Cell(n)->isVisibleTo(window.get()) && Cell(n)->frameShape() == QFrame::Box) bordered << n;
        return bordered;
    }

    ScriptedPlatform platform;
    std::unique_ptr<CalendarWindow> window;
};

TEST_F(Kovdays, OpensOnTodayWithItsTextsAndColours) {
    Open(QDate(2026, 12, 13));  // a Sunday; December 2026 starts on a Tuesday
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOVDAYS 2026-12-13"));
    EXPECT_EQ(Label(QStringLiteral("MonthYearLabel"))->text(), QStringLiteral("December 13 2026"));
    EXPECT_EQ(Label(QStringLiteral("lblBottom"))->text(), QStringLiteral("Sunday  December 13"));
    EXPECT_EQ(Label(QStringLiteral("Label1"))->text(), QStringLiteral("  Sun"));
    // 203 entries are the years 1899 to 2101 (2101 - 1899 + 1), the two ends the arrow test runs
    // into.
    EXPECT_EQ(List(QStringLiteral("YearList"))->count(), 203);
    EXPECT_EQ(ShownCells().first(), 2);
    EXPECT_EQ(Cell(2)->text(), QStringLiteral(" 1 "));
    // The 13th sits at the first cell plus 12: 2 + 13 - 1 = 14.
    EXPECT_EQ(Cell(14)->text(), QStringLiteral(" 13"));
    // Only the picked day gets this background; the cell after it must not.
    EXPECT_EQ(Cell(14)->palette().color(QPalette::Window), QColor(255, 224, 192));
    EXPECT_NE(Cell(15)->palette().color(QPalette::Window), QColor(255, 224, 192));
    EXPECT_EQ(BorderedCells(), QList<int>{14});
    EXPECT_EQ(Cell(0)->toolTip(), QStringLiteral("Click to copy dd to clipboard. Right-click to copy day to clipboard."));
    EXPECT_EQ(window->size(), QSize(250, 253));
}

TEST_F(Kovdays, MonthLengthsAndPlaces) {
    Open(QDate(2026, 12, 13));
    // firstCell is the weekday of the 1st with Sunday as 0: 1900-02-01 was a Thursday (4),
    // 2000-02-01 a Tuesday (2), 2100-02-01 a Monday (1) and 2026-04-01 a Wednesday (3).
    struct Case {
        int year, month, days, firstCell;
    } const cases[] = {
        {1900, 2, 28, 4}, {2000, 2, 29, 2}, {2100, 2, 28, 1}, {2026, 4, 30, 3},
        {2022, 1, 31, 6},  // starts on a Saturday: cells 6 to 36, the sixth row in use
    };
    for (const Case& c : cases) {
        Show(c.year, c.month);
        // Century years are leap only when divisible by 400, so 1900 and 2100 give 28 days and
        // 2000 gives 29.
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << '-' << c.month;
        const QList<int> shown = ShownCells();
        EXPECT_EQ(shown.size(), c.days) << c.year << '-' << c.month;
        EXPECT_EQ(shown.first(), c.firstCell) << c.year << '-' << c.month;
        // The last visible cell is first + days - 1; for January 2022 that is 6 + 31 - 1 = 36.
        EXPECT_EQ(shown.last(), c.firstCell + c.days - 1) << c.year << '-' << c.month;
    }
    // After a change through the lists the label shows month and year without a day, unlike the
    // "December 13 2026" shown on opening.
    EXPECT_EQ(Label(QStringLiteral("MonthYearLabel"))->text(), QStringLiteral("January 2022"));
}

TEST_F(Kovdays, ThePickedThirtyFirstFollowsToShorterMonthsAndIsCopiedAsTheirLastDay) {
    Open(QDate(2026, 1, 31));
    // The picked 31st is carried over. February 2026 starts in cell 0, so its last day, the 28th,
    // is bordered at 0 + 28 - 1 = 27.
    window->MonthUp();  // February 2026 starts on a Sunday
    EXPECT_EQ(window->ShownMonth(), 2);
    EXPECT_EQ(BorderedCells(), QList<int>{27});
    // A right-click copies the long form of the shortened date, and the title follows it.
    window->ClickMonthLabel(Qt::RightButton);
    EXPECT_EQ(platform.clipboard, QStringLiteral("February 28, 2026"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOVDAYS 2026-02-28"));
    Show(2026, 4);  // April: 30 days from a Wednesday
    // April 2026 starts on a Wednesday: 3 + 30 - 1 = 32, the 30th.
    EXPECT_EQ(BorderedCells(), QList<int>{32});
    Show(2026, 3);  // back to a month that has the 31st
    // March shows the 31st again, so the pick stays 31 while shorter months only show their last
    // day. value(0) falls back to cell 0 when nothing is bordered, which makes the check fail.
    EXPECT_EQ(Cell(BorderedCells().value(0))->text(), QStringLiteral(" 31"));
}

TEST_F(Kovdays, ArrowsStopAtTheEndsOfTheYearList) {
    // 2101 is the last year in the list, so YearUp and MonthUp there leave December 2101 shown,
    // while MonthDown still moves back.
    Open(QDate(2101, 12, 5));
    window->YearUp();
    window->MonthUp();
    EXPECT_EQ(window->ShownYear(), 2101);
    EXPECT_EQ(window->ShownMonth(), 12);
    window->MonthDown();
    EXPECT_EQ(window->ShownMonth(), 11);
    // January 1899 is the first month in the list, so both downward arrows do nothing from there.
    Show(1899, 1);
    window->YearDown();
    window->MonthDown();
    EXPECT_EQ(window->ShownYear(), 1899);
    EXPECT_EQ(window->ShownMonth(), 1);
    window->MonthUp();
    EXPECT_EQ(window->ShownMonth(), 2);
    // Inside the list, MonthUp crosses from December to January of the next year.
    Show(2025, 12);
    window->MonthUp();
    EXPECT_EQ(window->ShownYear(), 2026);
    EXPECT_EQ(window->ShownMonth(), 1);
    // The MonthDn tool button goes back the same way, from January 2026 to December 2025.
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("MonthDn")), Qt::LeftButton);
    EXPECT_EQ(window->ShownYear(), 2025);
    EXPECT_EQ(window->ShownMonth(), 12);
}

TEST_F(Kovdays, EveryKindOfClickCopiesItsText) {
    Open(QDate(2026, 12, 13));
    // December 2026 starts in cell 2, so dateLabel(6) is the 5th, a Saturday, and dateLabel(32) is
    // the 31st, a Thursday. A left click on a day copies its number without padding, and a
    // right-click copies its weekday. On the month label, a left click copies the picked date as
    // year-month-day and a right-click copies its long form.
    struct Case {
        const char* target;
        Qt::MouseButton button;
        const char* clipboard;
        const char* bottom;
        const char* title;
    } const cases[] = {
        {"dateLabel(6)", Qt::LeftButton, "5", "Saturday  December 05", "KOVDAYS 2026-12-05"},
        {"dateLabel(6)", Qt::RightButton, "Saturday", "Saturday", "KOVDAYS 2026-12-05"},
        {"MonthYearLabel", Qt::LeftButton, "2026-12-05", "2026-12-05", "KOVDAYS 2026-12-05"},
        {"MonthYearLabel", Qt::RightButton, "December 05, 2026", "December 05, 2026", "KOVDAYS 2026-12-05"},
        {"dateLabel(32)", Qt::LeftButton, "31", "Thursday  December 31", "KOVDAYS 2026-12-31"},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(Label(QLatin1String(c.target)), c.button);
        EXPECT_EQ(platform.clipboard, QLatin1String(c.clipboard)) << c.target;
        EXPECT_EQ(Label(QStringLiteral("lblBottom"))->text(), QLatin1String(c.bottom)) << c.target;
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.title)) << c.target;
    }
    // The last click picked the 31st, so cell 32 alone keeps the border.
    EXPECT_EQ(BorderedCells(), QList<int>{32});
    // A hidden cell takes no click.
    window->ClickDay(0, Qt::LeftButton);
    EXPECT_EQ(platform.clipboard, QStringLiteral("31"));
    // A double-click on Label8 must open exactly one message box, and that box carries the about
    // text.
    QTest::mouseDClick(Label(QStringLiteral("Label8")), Qt::LeftButton);
    ASSERT_EQ(platform.CallsTo(QStringLiteral("MessageBox")).size(), 1);
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).first().contains(
        QStringLiteral("Calendar is a small calendar utility that passes information ")));
}

TEST_F(Kovdays, FastMonthScrollingKeepsTheGridWhole) {
    Open(QDate(2026, 12, 13));
    // From December 2026 back to January 1899 is (2026 - 1899) * 12 + 11 = 1535 steps. The 2500
    // presses run well past that, and the first month must still show a whole grid: 31 cells with
    // one bordered.
    for (int n = 0; n < 2500; ++n) window->MonthDown();
    EXPECT_EQ(window->ShownYear(), 1899);
    EXPECT_EQ(window->ShownMonth(), 1);
    EXPECT_EQ(ShownCells().size(), 31);
    EXPECT_EQ(BorderedCells().size(), 1);
}

}  // namespace
}  // namespace kov::test
