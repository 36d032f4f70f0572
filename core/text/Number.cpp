/*
 * Reads the leading number of a text. After skipping leading blanks, ReadNumber either passes an
 * "&H" or "&O" literal to ReadRadix, or gathers sign, digits, point and exponent into a plain
 * decimal text and converts it in one step. Anything unreadable or out of range gives 0.
 * RoundHalfEven and ReadInteger narrow a value to integers, clamping at the limits of their types.
 */
#include "core/text/Number.h"

#include <cmath>
#include <limits>

namespace kov {

namespace {

bool IsSkippable(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

double ReadRadix(const QString& text, int pos, int radix) {
    quint64 value = 0;
    int digits = 0;
    while (pos < text.size()) {
        const int d = DigitValue(text[pos]);
        if (d < 0 || d >= radix) break;
        // Only the low 32 bits are kept, so digits beyond that wrap around.
        value = (value * quint64(radix) + quint64(d)) & 0xFFFFFFFFull;
        ++digits;
        ++pos;
    }
    if (digits == 0) return 0;
    const bool longForm = pos < text.size() && text[pos] == QLatin1Char('&');
    // Without a trailing "&", values up to 0xFFFF are read as signed 16-bit: "&HFFFF" gives -1,
    // while "&HFFFF&" gives 65535 and "&H10000" gives 65536.
    if (!longForm && value <= 0xFFFF) return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

}  // namespace

double ReadNumber(const QString& text) {
    int pos = 0;
    const int n = text.size();
    while (pos < n && IsSkippable(text[pos])) ++pos;
    // A sign before "&H" takes the decimal path instead, which finds no digit there and gives 0.
    if (pos + 1 < n && text[pos] == QLatin1Char('&')) {
        const QChar p = text[pos + 1].toLower();
        if (p == QLatin1Char('h')) return ReadRadix(text, pos + 2, 16);
        if (p == QLatin1Char('o')) return ReadRadix(text, pos + 2, 8);
    }
    QString number;
    auto skipBlanks = [&] {
        while (pos < n && IsSkippable(text[pos])) ++pos;
    };
    if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        number += text[pos++];
        skipBlanks();
    }
    // Appends the ASCII digits from p on (blanks between them skipped); true when one was read.
    auto readDigits = [&](int& p, QString& into) {
        bool any = false;
        while (p < n) {
            // isDigit alone also accepts digits of other scripts; the code check keeps only 0 to
            // 9.
            if (text[p].isDigit() && text[p].unicode() < 128) {
                into += text[p++];
                any = true;
            } else if (IsSkippable(text[p])) {
                ++p;
            } else {
                break;
            }
        }
        return any;
    };
    bool digits = readDigits(pos, number);
    if (pos < n && text[pos] == QLatin1Char('.')) {
        number += text[pos++];
        // Digits on either side of the point are enough, so ".5" and "5." both read.
        digits = readDigits(pos, number) || digits;
    }
    if (!digits) return 0;
    if (pos < n && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E') ||
                    text[pos] == QLatin1Char('d') || text[pos] == QLatin1Char('D'))) {
        int p = pos + 1;
        QString exponent = QStringLiteral("e");
        while (p < n && IsSkippable(text[p])) ++p;
        if (p < n && (text[p] == QLatin1Char('+') || text[p] == QLatin1Char('-'))) exponent += text[p++];
        // The exponent is kept only when digits follow it, so "2e" and "2e+" read as 2.
        if (readDigits(p, exponent)) number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // An overflowing text such as "1e999" gives 0, not infinity.
    return ok && std::isfinite(value) ? value : 0;
}

qint64 RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    // The limits lie just below 2^63 (about 9.22e18), which keeps the cast below in range.
    if (value >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18) return std::numeric_limits<qint64>::min();
    // Example: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
    return qint64(std::nearbyint(value));  // default rounding mode is to nearest, ties to even
}

int ReadInteger(const QString& text) {
    const qint64 v = RoundHalfEven(ReadNumber(text));
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

}  // namespace kov
