// The date and time pickers: datetime= read and its formats as tables, then the strips on a screen.
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QtTest/QTest>

#include "core/color/ColorSpec.h"
#include "screen/DatePickers.h"
#include "screen/Units.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using screen::DateTimeRequest;

// Month and weekday names come from this locale, so expected texts such as "March" and "Thu" hold
// whatever locale the machine running the tests has.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The cases show the rules: fields are trimmed and the kind is lowercased; a kind holding "time"
// is read even inside other letters; the target runs from -1 up to the box count; the format runs
// from 0 to 12 for a date and 0 to 10 for any kind with time; anything else gives no request.
TEST(DateTimeRequestTest, ReadsTargetKindAndFormatOrNothing) {
    struct Case {
        const char* argument;
        bool read;
        int target;
        const char* kind;
        int format;
    };
    const Case cases[] = {
        {"2;date;1", true, 2, "date", 1},
        {" 0 ; Time ; 6 ", true, 0, "time", 6},
        {"1;date;12", true, 1, "date", 12},
        {"3;time;10", true, 3, "time", 10},
        {"1;datetime;10", true, 1, "datetime", 10},
        {"-1;date;2", true, -1, "date", 2},  // no box: the picker stands by the centre
        {"2;date;0", true, 2, "date", 0},    // shown, but nothing to deliver
        {"1;xxTIMExx;2", true, 1, "xxtimexx", 2},
        {"1;date;13", false, 0, "", 0},
        {"0;time;11", false, 0, "", 0},
        {"1;datetime;11", false, 0, "", 0},  // a time allows no more than 10
        {"4;date;1", false, 0, "", 0},       // beyond the three text boxes
        {";date;1", false, 0, "", 0},
        {"1;ab;1", false, 0, "", 0},  // the second ";" too early
        {"1;clock;1", false, 0, "", 0},
        {"1date1", false, 0, "", 0},
        {"1;date", false, 0, "", 0},
        {"", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // The 3 is the number of text boxes, which bounds the target: "4;date;1" is refused.
        const std::optional<DateTimeRequest> request = screen::GetDateTime(QString::fromUtf8(c.argument), 3);
        ASSERT_EQ(request.has_value(), c.read);
        // With no request read there are no fields to compare, so the case ends here.
        if (!request) continue;
        EXPECT_EQ(request->target, c.target);
        EXPECT_EQ(request->kind, QString::fromUtf8(c.kind));
        EXPECT_EQ(request->format, c.format);
    }
}

TEST(DateTimeFormatTest, TheTwelveDateFormats) {
    const QDate date(2024, 3, 7);  // a Thursday
    // Format n expects expected[n - 1]; for example 3 is the short month with a period, "Mar. 07,
    // 2024", and 11 the short weekday.
    const char* expected[] = {"2024-03-07", "24-03-07", "Mar. 07, 2024", "March 07, 2024",
                              "03-07-2024", "March",    "Mar",           "03",
                              "07",         "2024",     "Thu",           "Thursday"};
    for (int format = 1; format <= 12; ++format)
        EXPECT_EQ(screen::FormatPickedDate(date, format, kEnglish), QString::fromUtf8(expected[format - 1]))
            << format;
    // Formats outside 1 to 12 give an empty string, not an error.
    EXPECT_EQ(screen::FormatPickedDate(date, 0, kEnglish), QString());
    EXPECT_EQ(screen::FormatPickedDate(date, 13, kEnglish), QString());
}

// Now is passed in rather than read from the clock, so formats 8 to 10, which ignore the picked
// time, have fixed expected texts.
TEST(DateTimeFormatTest, TheTenTimeFormatsWithNowInjected) {
    // With now at 2024-01-02 09:08:07, format 8 is year, month, day, hour, minute, second:
    // "20240102090807"; format 9 runs second, minute, hour, month, day: "07 08 09 01 02" run
    // together.
    const QDateTime now(QDate(2024, 1, 2), QTime(9, 8, 7));
    struct Case {
        QTime time;
        int format;
        const char* expected;
    };
    // Format 2 is a 12-hour clock with am or pm, so 0:30 shows as "12:30am"; 4 is the 12-hour hour
    // alone, 5 the 24-hour hour, 6 the minutes and 7 the seconds.
    const Case cases[] = {
        {QTime(15, 5), 1, "15:05:00"},
        {QTime(15, 5), 2, "03:05pm"},
        {QTime(0, 30), 2, "12:30am"},
        {QTime(15, 5), 3, "03:05"},
        {QTime(15, 5), 4, "03"},
        {QTime(15, 5), 5, "15"},
        {QTime(0, 30), 5, "00"},
        {QTime(15, 5), 6, "05"},
        {QTime(15, 5), 7, "00"},
        // 8 to 10 tell now, whatever the picker shows.
        {QTime(15, 5), 8, "20240102090807"},
        {QTime(15, 5), 9, "0708090102"},
        {QTime(15, 5), 10, "January02,202409:08AM"},
        {QTime(15, 5), 0, ""},
        {QTime(15, 5), 11, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen::FormatPickedTime(c.time, c.format, now, kEnglish), QString::fromUtf8(c.expected))
            << c.format << " " << c.time.toString().toStdString();
}

// ReadPickedDate takes year, month and day texts and gives an invalid QDate when any text does not
// read or the day is past the month's end; ReadPickedTime takes a 12-hour hour, minutes and "am"
// or "pm", so "12" am is midnight and "12" pm noon.
TEST(DateTimeFormatTest, ListTextsFormADateOrATimeOrNothing) {
    EXPECT_EQ(screen::ReadPickedDate("2024", "03", "07"), QDate(2024, 3, 7));
    EXPECT_FALSE(screen::ReadPickedDate("2024", "04", "31").isValid());  // past the month's end
    EXPECT_FALSE(screen::ReadPickedDate("2024", "03", "").isValid());    // the day list left empty
    EXPECT_FALSE(screen::ReadPickedDate("x", "03", "07").isValid());
    EXPECT_EQ(screen::ReadPickedTime("03", "05", "pm"), QTime(15, 5));
    EXPECT_EQ(screen::ReadPickedTime("12", "00", "am"), QTime(0, 0));
    EXPECT_EQ(screen::ReadPickedTime("12", "59", "pm"), QTime(12, 59));
    EXPECT_FALSE(screen::ReadPickedTime("03", "60", "pm").isValid());
    EXPECT_FALSE(screen::ReadPickedTime("13", "05", "pm").isValid());
    EXPECT_FALSE(screen::ReadPickedTime("03", "05", "noon").isValid());

    // DaysInMonth takes the month text, then the year text.
    struct Days {
        const char* month;
        const char* year;
        int days;
    };
    // The month must be two digits from "01" to "12" ("2" gives 0); an unreadable year still gives
    // 31 for December; 2100 is not a leap year and 2000 is.
    const Days days[] = {{"01", "2023", 31}, {"06", "2024", 30}, {"11", "1900", 30}, {"12", "x", 31},
                         {"02", "2024", 29}, {"02", "2100", 28}, {"02", "2000", 29}, {"02", "2023", 28},
                         {"2", "2024", 0},   {"13", "2024", 0},  {"", "2024", 0}};
    for (const Days& d : days)
        EXPECT_EQ(screen::DaysInMonth(d.month, d.year), d.days) << d.month << " " << d.year;
}

const QString kText = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,2000,3000,0,0,,,,,,,,,");

class DatePickersTest : public ScreenTest {
protected:
    QPlainTextEdit* Text(int n) { return static_cast<QPlainTextEdit*>(Object(ObjectKind::Text, n)); }
    screen::DatePickers& Pickers() { return screen.Pickers(); }
    // isHidden, not isVisible, so the answer follows the strip's own show or hide and not whether
    // the window around it is on screen.
    static bool Shown(const QWidget* strip) { return !strip->isHidden(); }
    // findText gives -1 for a text not in the list, which leaves the list on no item.
    static void Pick(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }
    static QStringList Items(QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    // The picked date goes in at this caret, so the text is set first and the cursor moved after.
    void PutCaret(int n, const QString& text, int at) {
        screen.SetTextBoxText(n, text);
        QTextCursor cursor = Text(n)->textCursor();
        cursor.setPosition(at);
        Text(n)->setTextCursor(cursor);
    }
};

TEST_F(DatePickersTest, ChosenDateGoesInAtTheCaretOfTheTargetBox) {
    ASSERT_TRUE(Open({kTestWindow, kText, kText, kText}));
    // The caret sits between "a" and "b".
    PutCaret(2, QStringLiteral("ab"), 1);
    runtime.RunCommand(QStringLiteral("datetime=2;date;1"));
    ASSERT_TRUE(Shown(Pickers().DateStrip()));
    EXPECT_FALSE(Shown(Pickers().TimeStrip()));
    // The strip is placed 200 units right of and 400 units above the target box, converted to
    // pixels.
    EXPECT_EQ(Pickers().DateStrip()->pos(),
              Text(2)->pos() + QPoint(screen::ToPixels(200), -screen::ToPixels(400)));

    // A day the month does not have delivers nothing and leaves the picker up.
    Pick(Pickers().Years(), QStringLiteral("2024"));
    Pick(Pickers().Months(), QStringLiteral("04"));
    // April is listed with 30 days, so "31" can only be typed; Return then finds no valid date.
    Pickers().Days()->setEditText(QStringLiteral("31"));
    QTest::keyClick(Pickers().Days(), Qt::Key_Return);
    EXPECT_EQ(screen.TextBoxText(2), QStringLiteral("ab"));
    EXPECT_TRUE(Shown(Pickers().DateStrip()));

    Pick(Pickers().Months(), QStringLiteral("03"));
    Pick(Pickers().Days(), QStringLiteral("07"));
    QTest::keyClick(Pickers().Days(), Qt::Key_Return);
    // Format 1 text went in at caret 1, between "a" and "b", and the strip closed.
    EXPECT_EQ(screen.TextBoxText(2), QStringLiteral("a2024-03-07b"));
    EXPECT_FALSE(Shown(Pickers().DateStrip()));

    // The time picker: a double click on its strip confirms; arrows and Tab do not.
    PutCaret(3, QString(), 0);
    runtime.RunCommand(QStringLiteral("datetime=3;time;2"));
    ASSERT_TRUE(Shown(Pickers().TimeStrip()));
    Pick(Pickers().Hours(), QStringLiteral("03"));
    Pick(Pickers().Minutes(), QStringLiteral("00"));
    Pick(Pickers().AmPm(), QStringLiteral("am"));
    // Minutes are listed from 59 down to 00, so Up steps from "00" to the item above, "01"; the
    // double click later delivers "03:01am".
    QTest::keyClick(Pickers().Minutes(), Qt::Key_Up);
    QTest::keyClick(Pickers().Minutes(), Qt::Key_Tab);
    EXPECT_EQ(screen.TextBoxText(3), QString());
    // Only this double click confirms: Up and Tab above left the box empty.
    QTest::mouseDClick(Pickers().TimeStrip(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(screen.TextBoxText(3), QStringLiteral("03:01am"));
    EXPECT_FALSE(Shown(Pickers().TimeStrip()));
}

TEST_F(DatePickersTest, ListsRunAsFilledAndTheDaysFollowMonthAndYear) {
    ASSERT_TRUE(Open({kTestWindow, kText}));
    // The scripted time 14:30:25 shows in the 12-hour lists as "02", "30" and "pm".
    runtime.RunCommand(QStringLiteral("datetime=1;date;1"));
    // Shown: now as the scripted platform tells it, 2026-12-13 14:30:25.
    EXPECT_EQ(Pickers().Years()->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(Pickers().Months()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(Pickers().Days()->currentText(), QStringLiteral("13"));
    EXPECT_EQ(Pickers().Hours()->currentText(), QStringLiteral("02"));
    EXPECT_EQ(Pickers().Minutes()->currentText(), QStringLiteral("30"));
    EXPECT_EQ(Pickers().AmPm()->currentText(), QStringLiteral("pm"));

    // Years run from 2200 down to 1900, one item each, 301 in all.
    EXPECT_EQ(Pickers().Years()->count(), 301);
    EXPECT_EQ(Pickers().Years()->itemText(0), QStringLiteral("2200"));
    EXPECT_EQ(Pickers().Years()->itemText(300), QStringLiteral("1900"));
    QStringList minutes;
    // The expected minutes, two digits each, from 59 down to 00.
    for (int m = 59; m >= 0; --m) minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(Items(Pickers().Minutes()), minutes);
    EXPECT_EQ(Items(Pickers().Hours()).first(), QStringLiteral("12"));
    EXPECT_EQ(Items(Pickers().Hours()).last(), QStringLiteral("01"));
    EXPECT_EQ(Items(Pickers().AmPm()), QStringList({QStringLiteral("pm"), QStringLiteral("am")}));

    struct Case {
        const char* year;
        const char* month;
        int days;
    };
    const Case cases[] = {{"2024", "06", 30}, {"2024", "01", 31}, {"2024", "02", 29},
                          {"2100", "02", 28}, {"2000", "02", 29}};
    // Each pick refills the day list to the month's length, still descending to "01", and day 13
    // stays chosen since every month has it.
    for (const Case& c : cases) {
        Pick(Pickers().Years(), QString::fromUtf8(c.year));
        Pick(Pickers().Months(), QString::fromUtf8(c.month));
        EXPECT_EQ(Pickers().Days()->count(), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(Pickers().Days()->itemText(Pickers().Days()->count() - 1), QStringLiteral("01"));
        EXPECT_EQ(Pickers().Days()->currentText(), QStringLiteral("13"));
    }
    // Changing only the year refills February: 2000 to 2023.
    Pick(Pickers().Years(), QStringLiteral("2023"));
    EXPECT_EQ(Pickers().Days()->count(), 28);
}

TEST_F(DatePickersTest, TargetZeroAnswersInMem0AndBadRequestsDoNothing) {
    // The datespec= line gives the pickers a red back, blue text and a 14 point font.
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("datespec=red,blue,arial,14,x"), kText}));
    screen.SetTextBoxText(1, QStringLiteral("keep"));
    runtime.state().Mem(0) = QStringLiteral("before");
    // "2;date;1" fails here because this screen has only one text box.
    for (const char* bad : {"1;date;13", "2;date;1", "1;clock;1", "1date", "1;datetime;11", "0;time;11"}) {
        runtime.RunCommand(QStringLiteral("datetime=") + QString::fromUtf8(bad));
        EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("before")) << bad;
    }
    EXPECT_FALSE(Shown(Pickers().DateStrip()));
    EXPECT_FALSE(Shown(Pickers().TimeStrip()));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("keep"));

    // 0: at once from the shown values (now), no picker.
    runtime.RunCommand(QStringLiteral("datetime=0;time;6"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("30"));
    runtime.RunCommand(QStringLiteral("datetime=0;date;1"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("2026-12-13"));
    EXPECT_FALSE(Shown(Pickers().DateStrip()));
    EXPECT_FALSE(Shown(Pickers().TimeStrip()));

    // "datetime" asks for both: the time picker ends up shown, in the datespec= look.
    runtime.RunCommand(QStringLiteral("datetime=1;datetime;10"));
    EXPECT_FALSE(Shown(Pickers().DateStrip()));
    ASSERT_TRUE(Shown(Pickers().TimeStrip()));
    const QColor red = screen::ToQColor(ColorFromSpec(QStringLiteral("red")));
    const QColor blue = screen::ToQColor(ColorFromSpec(QStringLiteral("blue")));
    EXPECT_EQ(Pickers().TimeStrip()->palette().color(QPalette::Window), red);
    // Years belongs to the date strip yet takes the same colors and font as the time strip's
    // lists.
    for (QComboBox* list : {Pickers().Years(), Pickers().Minutes(), Pickers().AmPm()}) {
        EXPECT_EQ(list->palette().color(QPalette::Base), red);
        EXPECT_EQ(list->palette().color(QPalette::Text), blue);
        EXPECT_EQ(list->font().pointSizeF(), 14);
    }
}

}  // namespace
}  // namespace kov::test
