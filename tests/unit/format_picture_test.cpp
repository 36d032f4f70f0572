/*
 * Tests the number and date-time formatting in FormatPicture using spreadsheet-style pictures.
 * Each test is a table of value, picture and expected text, checked one row at a time. The C
 * locale keeps the separators fixed, and a separate test shows them swapping under a German
 * locale.
 */
#include <gtest/gtest.h>

#include "core/text/FormatPicture.h"

namespace kov::test {
namespace {

// Plain numbers carry at most 15 significant digits, so 0.1 + 0.2 prints "0.3" and 1/3 prints
// fifteen threes. Negative zero prints "0". Exponent form with a two-digit exponent starts at 1e15
// and below 0.0001, e.g. 0.00001 prints "1E-05".
TEST(FormatPicture, NumberText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {14, "14"},
        {2.5, "2.5"},
        {-1.25, "-1.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {999999.999999, "999999.999999"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), QLatin1String(c.text)) << c.text;
}

// '0' forces a digit and '#' shows one only if it is needed. Each trailing ',' divides by a
// thousand (1234567 with "0,,.0" gives "1.2"), and '%' multiplies by 100. "E-" writes an exponent
// sign only when the exponent is negative. ';' separates the sections for positive, negative and
// zero values: a negative section writes its own marks instead of '-', while an empty one falls
// back to the first section with a minus. Halves round away from zero, so -2.5 under "0" gives
// "-3".
TEST(FormatPicture, NumberPictures) {
    // The C locale makes ',' group and '.' separate decimals regardless of the machine's settings.
    const QLocale c = QLocale::c();
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {14, "#0.00", "14.00"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0, "#,##0.00", "0.00"},
        {0.5, "#,##0.00", "0.50"},
        {1234567.891, "###,###,###,###,##0.00#####", "1,234,567.891"},
        {47.26, "###,###,###,###,##0.00#####", "47.26"},
        {2.5, "###,###,###,###,##0.00#####", "2.50"},
        {999999.999999, "###,###,###,###,##0.00#####", "999,999.999999"},
        {1.0 / 3, "###,###,###,###,##0.00#####", "0.3333333"},
        {1e20, "###,###,##0.00", "100,000,000,000,000,000,000.00"},
        {2.5, "#.###", "2.5"},
        {2, "#.##", "2."},
        {0.5, "#.##", ".5"},
        {0, "#", ""},
        {2.675, "0.00", "2.68"},  // rounds the written digits, not the stored ones
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0.00"},  // no sign on a shown zero
        {99.999, "0.00", "100.00"},
        {5, "000", "005"},
        {123456789, "000-00-0000", "123-45-6789"},
        {1234567, "#,##0,", "1,235"},
        {1234567, "0,,.0", "1.2"},
        {0.256, "0.0%", "25.6%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {0.000123, "0.00E-00", "1.23E-04"},
        {12345, "0.00E-00", "1.23E04"},
        {99999, "0.00e+0", "1.00e+5"},
        {0, "0.00E+00", "0.00E+00"},
        {5, "$#,##0.00", "$5.00"},
        {-5, "$#,##0.00", "-$5.00"},
        {-5, "0.00;(0.00)", "(5.00)"},
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {-5, "0.00;;zero", "-5.00"},
        {7, "\\#0 \"units\"", "#7 units"},
        {12.5, ".00", "12.50"},
        {3, "abc", "abc"},
        {3, "", "3"},
    };
    // The value and picture are streamed into the failure message to identify the failing row.
    for (const auto& t : cases)
        EXPECT_EQ(FormatNumber(t.value, QString::fromLatin1(t.picture), c), QLatin1String(t.text))
            << t.value << " " << t.picture;
}

// Two hundred '%' marks multiply by 100 until the double overflows and the result prints "INF".
// Two hundred scaling commas divide by 1000 each until the value becomes 0, giving "0.0". Four
// hundred '0' decimals are all written, so "1.5" is followed by 399 zeros.
TEST(FormatPicture, NumberPicturesPastTheLargestNumber) {
    EXPECT_EQ(FormatNumber(5, QString(200, QLatin1Char('%')), QLocale::c()), QStringLiteral("INF"));
    EXPECT_EQ(FormatNumber(1e300, QStringLiteral("0") + QString(200, QLatin1Char(',')) + QStringLiteral(".0"),
                           QLocale::c()),
              QStringLiteral("0.0"));
    EXPECT_EQ(FormatNumber(1.5, QStringLiteral("0.") + QString(400, QLatin1Char('0')), QLocale::c()),
              QStringLiteral("1.5") + QString(399, QLatin1Char('0')));
}

// The picture is still written with ',' and '.', but the German locale outputs '.' for grouping
// and ',' for decimals.
TEST(FormatPicture, NumberPicturesFollowTheLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatNumber(1234567.5, QStringLiteral("###,###,###,###,##0.00#####"), german),
              QStringLiteral("1.234.567,50"));
}

// "mm" means minutes when it follows an hour or comes before seconds ("hh:mm", "ssmmhh") and the
// month otherwise, while "nn" is always minutes. Month and weekday names match in either case. Any
// AM/PM, am/pm, a/p or AMPM marker switches hours to 12-hour form, and the morning row with hour 0
// shows "12 AM". The single-letter y, w and ww and q fields are checked on the morning value only.
TEST(FormatPicture, DateAndTimePictures) {
    const QLocale c = QLocale::c();
    // Hour 14 tests the conversion to "02 PM", and the second value's hour 0 tests how midnight
    // hours are shown.
    const QDateTime afternoon(QDate(2026, 12, 5), QTime(14, 5, 9));
    const QDateTime morning(QDate(2026, 1, 15), QTime(0, 7, 3));
    const struct {
        const QDateTime& when;
        const char* picture;
        const char* text;
    } cases[] = {
        {afternoon, "yyyy-mm-dd", "2026-12-05"},
        {afternoon, "yy-mm-dd", "26-12-05"},
        {afternoon, "yyyy-dd-mm", "2026-05-12"},
        {afternoon, "mm/dd/yyyy", "12/05/2026"},
        {afternoon, "mm-dd-yyyy", "12-05-2026"},
        {afternoon, "mmddyy", "120526"},
        {afternoon, "mmddyyyy", "12052026"},
        {afternoon, "yyyymmdd", "20261205"},
        {afternoon, "dddd mmmm d, yyyy ", "Saturday December 5, 2026 "},
        {afternoon, "MMMM dd, yyyy", "December 05, 2026"},
        {afternoon, "MMM. dd, yyyy", "Dec. 05, 2026"},
        {afternoon, "mmm dd, yyyy", "Dec 05, 2026"},
        {afternoon, "MMMM", "December"},
        {afternoon, "DDD", "Sat"},
        {afternoon, "DDDD", "Saturday"},
        {afternoon, "hh:mm:ss", "14:05:09"},
        {afternoon, "hhmmss", "140509"},
        {afternoon, "ssmmhh", "090514"},
        {afternoon, "hh:mm AM/PM", "02:05 PM"},
        {afternoon, "hh:mm am/pm", "02:05 pm"},
        {afternoon, "hh am/pm", "02 pm"},
        {afternoon, "h:nn a/p", "2:05 p"},
        {afternoon, "hh:mm:ss AMPM", "02:05:09 PM"},
        {afternoon, "hh", "14"},
        {afternoon, "h:m:s", "14:5:9"},
        {morning, "hh:mm AM/PM", "12:07 AM"},
        {morning, "y w ww q", "15 5 3 1"},
        {afternoon, "\"at\" hh\\h", "at 14h"},
        {afternoon, "yyyy-mm-dd hh:mm", "2026-12-05 14:05"},
    };
    // Only the picture is printed on failure, since every row formats one of the two fixed values.
    for (const auto& t : cases)
        EXPECT_EQ(FormatDateTime(t.when, QString::fromLatin1(t.picture), c), QLatin1String(t.text))
            << t.picture;
}

}  // namespace
}  // namespace kov::test
