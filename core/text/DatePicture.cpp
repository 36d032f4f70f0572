/*
 * Formats a date and time by a picture in two passes. ParseDatePicture turns the picture into
 * tokens, each either a run of one letter with its length or a literal text. FormatDateTime then
 * renders each token from the date, the time and the locale. After tokenising, a second pass turns
 * short month tokens into minutes when they stand next to an hour or a second. A single AM/PM
 * token anywhere in the picture switches every hour token to the 12-hour clock.
 */
#include "core/text/FormatPicture.h"

#include <QList>

// Date and time pictures; the number pictures are in NumberPicture.cpp.

namespace kov {

namespace {

enum class DateKind {
    Literal,
    Day,
    Month,
    Minute,
    Year,
    Hour,
    Second,
    Weekday,
    Quarter,
    Both,
    LongTime,
    AmPm,
    AP,
    AmPmLocale
};

struct DateToken {
    // count is the length of the letter run, so "dddd" gives Day with count 4.
    DateKind kind;
    int count = 1;
    // A literal's text, or an AM/PM marker exactly as written so that its case can be echoed.
    QString text;
};

bool MatchAt(const QString& text, qsizetype at, QLatin1String word) {
    // mid past the end gives a shorter text, so a word that runs off the end of the picture does
    // not match.
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

QList<DateToken> ParseDatePicture(const QString& picture) {
    QList<DateToken> tokens;
    auto literal = [&](const QString& text) {
        // Adjacent literal texts merge into one token.
        if (!tokens.isEmpty() && tokens.last().kind == DateKind::Literal)
            tokens.last().text += text;
        else
            tokens.append({DateKind::Literal, 1, text});
    };
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = picture.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes the rest of the picture as literal text.
            const qsizetype end = close < 0 ? picture.size() : close;
            literal(picture.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            // A backslash at the very end of the picture is dropped.
            if (i + 1 < picture.size()) literal(picture.mid(++i, 1));
            continue;
        }
        // The markers are tested before single letters, so the "m" of "am/pm" is never read as a
        // month. "am/pm" must also come before "ampm" and "a/p", because those would otherwise
        // match a prefix of other words.
        if (MatchAt(picture, i, QLatin1String("am/pm"))) {
            tokens.append({DateKind::AmPm, 1, picture.mid(i, 5)});
            i += 4;
            continue;
        }
        if (MatchAt(picture, i, QLatin1String("ampm"))) {
            // No text is kept: the locale's own AM and PM texts are written.
            tokens.append({DateKind::AmPmLocale, 1, {}});
            i += 3;
            continue;
        }
        if (MatchAt(picture, i, QLatin1String("a/p"))) {
            tokens.append({DateKind::AP, 1, picture.mid(i, 3)});
            i += 2;
            continue;
        }
        const QChar lower = c.toLower();
        static const QString letters = QStringLiteral("dmnyhswqct");
        // Any other character, including letters not in this list, stands as written.
        if (!letters.contains(lower)) {
            literal(QString(c));
            continue;
        }
        int run = 1;
        while (i + run < picture.size() && picture[i + run].toLower() == lower) ++run;
        DateKind kind = DateKind::Literal;
        switch (lower.unicode()) {
            case u'd':
                kind = DateKind::Day;
                break;
            case u'm':
                kind = DateKind::Month;
                break;
            case u'n':
                kind = DateKind::Minute;
                break;
            case u'y':
                kind = DateKind::Year;
                break;
            case u'h':
                kind = DateKind::Hour;
                break;
            case u's':
                kind = DateKind::Second;
                break;
            case u'w':
                kind = DateKind::Weekday;
                break;
            case u'q':
                kind = DateKind::Quarter;
                break;
            case u'c':
                kind = DateKind::Both;
                break;
            case u't':
                // Fewer than five "t" letters stay literal text, e.g. "tt".
                kind = run >= 5 ? DateKind::LongTime : DateKind::Literal;
                break;
        }
        if (kind == DateKind::Literal)
            literal(picture.mid(i, run));
        else
            tokens.append({kind, run, {}});
        // The loop's own increment moves past the last letter of the run.
        i += run - 1;
    }
    // "m" and "mm" are minutes after an hour, right after a second, or before a second.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Only "m" and "mm" can be minutes; three or more letters are month names.
        if (tokens[i].kind != DateKind::Month || tokens[i].count > 2) continue;
        qsizetype before = i - 1;
        while (before >= 0 && tokens[before].kind == DateKind::Literal) --before;
        qsizetype after = i + 1;
        while (after < tokens.size() && tokens[after].kind == DateKind::Literal) ++after;
        // An hour counts across literals, as in "hh:mm", and so does a following second, as in
        // "mm:ss". A preceding second counts only when it is the adjacent token, so "ssmm" gives
        // minutes while "ss:mm" keeps the month. "yyyy-mm-dd" keeps the month because its
        // neighbours are a year and a day.
        const bool minute = (before >= 0 && tokens[before].kind == DateKind::Hour) ||
                            (before == i - 1 && before >= 0 && tokens[before].kind == DateKind::Second) ||
                            (after < tokens.size() && tokens[after].kind == DateKind::Second);
        if (minute) tokens[i].kind = DateKind::Minute;
    }
    return tokens;
}

QString Two(int n) {
    // Zero-padded to at least two digits: 7 gives "07".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString LongTime(const QTime& time, const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The "t" letters of the locale's long time format are removed, and trimming drops the blank
    // they leave.
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

}  // namespace

QString FormatDateTime(const QDateTime& when, const QString& picture, const QLocale& locale) {
    const QList<DateToken> tokens = ParseDatePicture(picture);
    bool twelveHour = false;
    for (const DateToken& t : tokens)
        if (t.kind == DateKind::AmPm || t.kind == DateKind::AP || t.kind == DateKind::AmPmLocale)
            twelveHour = true;
    const QDate date = when.date();
    const QTime time = when.time();
    // Hour 12 counts as afternoon.
    const bool morning = time.hour() < 12;
    QString out;
    for (const DateToken& t : tokens) {
        switch (t.kind) {
            case DateKind::Literal:
                out += t.text;
                break;
            case DateKind::Day:
                // One to four letters give the number, the padded number, the short name and the
                // long name. Five give the short date, and six or more give the long date.
                if (t.count == 1)
                    out += QString::number(date.day());
                else if (t.count == 2)
                    out += Two(date.day());
                else if (t.count == 3)
                    out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
                else if (t.count == 4)
                    out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
                else if (t.count == 5)
                    out += locale.toString(date, QLocale::ShortFormat);
                else
                    out += locale.toString(date, QLocale::LongFormat);
                break;
            case DateKind::Month:
                // Four or more letters give the long month name.
                if (t.count == 1)
                    out += QString::number(date.month());
                else if (t.count == 2)
                    out += Two(date.month());
                else if (t.count == 3)
                    out += locale.monthName(date.month(), QLocale::ShortFormat);
                else
                    out += locale.monthName(date.month(), QLocale::LongFormat);
                break;
            case DateKind::Minute:
                out += t.count == 1 ? QString::number(time.minute()) : Two(time.minute());
                break;
            case DateKind::Second:
                out += t.count == 1 ? QString::number(time.second()) : Two(time.second());
                break;
            case DateKind::Year:
                // A single "y" gives the day of the year, "yy" and "yyy" the two-digit year, and
                // four or more letters the year padded to four digits.
                if (t.count == 1)
                    out += QString::number(date.dayOfYear());
                else if (t.count < 4)
                    out += Two(date.year() % 100);
                else
                    out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
                break;
            case DateKind::Hour: {
                int hour = time.hour();
                // Example: hour 0 becomes 12, hour 13 becomes 1, and hour 12 stays 12.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                out += t.count == 1 ? QString::number(hour) : Two(hour);
                break;
            }
            case DateKind::Weekday:
                if (t.count == 1) {
                    // Qt numbers Monday 1 to Sunday 7; % 7 + 1 makes Sunday 1 and Saturday 7.
                    out += QString::number(date.dayOfWeek() % 7 + 1);
                } else {
                    // Weeks start on Sunday; the week holding 1 January is week 1.
                    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7;
                    out += QString::number((date.dayOfYear() - 1 + firstWeekday) / 7 + 1);
                }
                break;
            case DateKind::Quarter:
                // Example: July, month 7, gives 6 / 3 + 1 = 3.
                out += QString::number((date.month() - 1) / 3 + 1);
                break;
            case DateKind::Both:
                out +=
                    locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + LongTime(time, locale);
                break;
            case DateKind::LongTime:
                out += LongTime(time, locale);
                break;
            case DateKind::AmPm:
                // The marker as written supplies both halves: "AM/PM" gives "AM" or "PM", and
                // "am/pm" gives "am" or "pm".
                out += morning ? t.text.left(2) : t.text.mid(3, 2);
                break;
            case DateKind::AP:
                // "A/P" gives "A" or "P" in the case the picture used.
                out += morning ? t.text.left(1) : t.text.mid(2, 1);
                break;
            case DateKind::AmPmLocale:
                out += morning ? locale.amText() : locale.pmText();
                break;
        }
    }
    return out;
}

}  // namespace kov
