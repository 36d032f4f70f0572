#pragma once
// Number and date/time pictures in the style every program of the suite writes them:
// "#,##0.00", "###,###,##0.00#####", "0.00E+00", "yyyy-mm-dd", "dddd mmmm d, yyyy", "hh:mm AM/PM".

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kov {

// A number as plain decimal text: 15 significant digits, no trailing zeros or trailing point,
// exponent form ("1E+15", "1E-05") for very large and very small values; "." as the point.
QString NumberText(double value);

// Number pictures: "0" a required digit, "#" an optional digit, "." the decimal point, "," grouping
// between digit places (or division by 1000 right before the point), "%" times 100, "E+0"/"E-0"
// exponent, "\x" and "..." literal, up to three sections "positive;negative;zero". The point and
// the grouping mark are the locale's. An empty picture gives NumberText.
QString FormatNumber(double value, const QString& picture, const QLocale& locale = QLocale());

// Date and time pictures, letters in either case: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m/mm
// after an hour or next to a second mean minutes), n nn, y yy yyyy, h hh, s ss, w ww, q, c, ttttt,
// AM/PM am/pm A/P a/p AMPM (12-hour clock); "\x" and "..." literal; anything else stands as written.
// Month and weekday names are the locale's.
QString FormatDateTime(const QDateTime& when, const QString& picture, const QLocale& locale = QLocale());

}  // namespace kov
