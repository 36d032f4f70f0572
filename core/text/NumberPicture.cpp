/*
 * Formats numbers by pictures. FormatNumber picks one of up to three sections of a picture, and
 * Prepared parses each picture once and caches it. ParsePicture turns a section into tokens and
 * counts its digit places. FormatSection scales the magnitude, rounds its 15 significant decimal
 * digits as a digit string, then walks the tokens writing digits, group marks, point, exponent and
 * literals. NumberText is the plain form used without a picture or for values that are not finite.
 */
#include "core/text/FormatPicture.h"

#include <QHash>
#include <QList>
#include <charconv>
#include <cmath>
#include <string>

// Number pictures; the date and time pictures are in DatePicture.cpp.

namespace kov {

namespace {

// The 15 significant digits of a positive finite value and the power of ten of the first one.
// Rounding works on these, so 2.675 rounds as written (2.68), not as stored (2.67499...).
struct Significant {
    std::string digits;  // empty for 0
    int exponent = 0;
};

Significant SignificantDigits(double value) {
    Significant s;
    if (value == 0) return s;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') s.digits += text[i];
    s.exponent = std::stoi(text.substr(e + 1));
    return s;
}

// The first `keep` digits, rounded half up on the next one; `carried` when the rounding made the
// result one digit longer (999 -> 1000).
std::string RoundDigits(const std::string& digits, int keep, bool& carried) {
    carried = false;
    // A negative keep means the value lies below every kept place.
    if (keep < 0) return {};
    if (std::size_t(keep) >= digits.size())
        return digits + std::string(std::size_t(keep) - digits.size(), '0');
    std::string kept = digits.substr(0, std::size_t(keep));
    // Example: "9995" keeping 3 gives "999", and the trailing "5" carries it to "1000" with
    // carried set.
    if (digits[std::size_t(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[std::size_t(i)] == '9') kept[std::size_t(i--)] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            carried = true;
        } else {
            ++kept[std::size_t(i)];
        }
    }
    return kept;
}

enum class Kind { Zero, Hash, Point, Group, Percent, Exponent, Literal };
enum class Part { Integer, Fraction, Exponent };

struct Token {
    Kind kind;
    Part part = Part::Integer;
    QString text;
};

bool IsPlace(const Token& t) {
    return t.kind == Kind::Zero || t.kind == Kind::Hash;
}

struct Picture {
    QList<Token> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int exponentZeros = 0;
    int firstIntegerZero = -1;  // index among the integer places of the leftmost "0"
    bool grouping = false;
    int thousands = 0;  // "," right before the point: divide by 1000 each
    int percents = 0;
    bool exponent = false;
    QList<Kind> fractionKinds;  // "0" or "#" of each fraction place, left to right
};

void AppendLiteral(QList<Token>& tokens, const QString& text) {
    if (!tokens.isEmpty() && tokens.last().kind == Kind::Literal)
        tokens.last().text += text;
    else
        tokens.append({Kind::Literal, Part::Integer, text});
}

Picture ParsePicture(const QString& section) {
    Picture p;
    bool point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? section.size() : close;
            AppendLiteral(p.tokens, section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size()) AppendLiteral(p.tokens, section.mid(++i, 1));
        } else if (c == QLatin1Char('0')) {
            p.tokens.append({Kind::Zero, Part::Integer, {}});
        } else if (c == QLatin1Char('#')) {
            p.tokens.append({Kind::Hash, Part::Integer, {}});
        } else if (c == QLatin1Char('.') && !point && !p.exponent) {
            point = true;
            p.tokens.append({Kind::Point, Part::Integer, {}});
        } else if (c == QLatin1Char(',')) {
            p.tokens.append({Kind::Group, Part::Integer, {}});
        } else if (c == QLatin1Char('%')) {
            p.tokens.append({Kind::Percent, Part::Integer, {}});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !p.exponent &&
                   i + 2 < section.size() &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-')) &&
                   (section[i + 2] == QLatin1Char('0') || section[i + 2] == QLatin1Char('#'))) {
            p.exponent = true;
            p.tokens.append({Kind::Exponent, Part::Integer, section.mid(i, 2)});
            ++i;
        } else {
            AppendLiteral(p.tokens, QString(c));
        }
    }
    Part part = Part::Integer;
    for (Token& t : p.tokens) {
        if (t.kind == Kind::Point) part = Part::Fraction;
        if (t.kind == Kind::Exponent) part = Part::Exponent;
        // Tokens after the point belong to the fraction, and tokens after the exponent mark belong
        // to the exponent.
        t.part = part;
        if (!IsPlace(t)) continue;
        if (part == Part::Integer) {
            if (t.kind == Kind::Zero && p.firstIntegerZero < 0) p.firstIntegerZero = p.integerPlaces;
            ++p.integerPlaces;
        } else if (part == Part::Fraction) {
            ++p.fractionPlaces;
        } else if (t.kind == Kind::Zero) {
            // In the exponent only "0" places count, as the minimum number of exponent digits.
            ++p.exponentZeros;
        }
    }
    // A "," between integer places groups; after the last of them it divides by 1000.
    int placesBefore = 0;
    for (const Token& t : p.tokens) {
        if (t.part != Part::Integer) break;
        if (IsPlace(t)) ++placesBefore;
        if (t.kind == Kind::Percent) ++p.percents;
        // Group marks before the first integer place are ignored.
        if (t.kind != Kind::Group || placesBefore == 0) continue;
        // Example: "#,##0" groups, with one place before the comma and four in all. "0," divides
        // by 1000 once, and "#,##0,," groups and divides twice.
        if (placesBefore < p.integerPlaces)
            p.grouping = true;
        else
            ++p.thousands;
    }
    for (const Token& t : p.tokens) {
        // The loop above stops at the first token past the integer part, so this counts only the
        // "%" signs it did not reach.
        if (t.part != Part::Integer && t.kind == Kind::Percent) ++p.percents;
        if (t.part == Part::Fraction && IsPlace(t)) p.fractionKinds << t.kind;
    }
    return p;
}

// The sections of a picture, cut at ";" outside quotes and escapes.
QStringList SplitSections(const QString& picture) {
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('"')) quoted = !quoted;
        // An escape and its character stay together for ParsePicture, so an escaped ";" or quote
        // neither cuts nor toggles.
        if (c == QLatin1Char('\\') && !quoted && i + 1 < picture.size()) {
            current += c;
            current += picture[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last piece is always added: a picture without ";" gives one section, and "0;" gives two,
    // the second empty.
    sections << current;
    return sections;
}

QString FormatSection(double magnitude, bool negative, const Picture& p, const QLocale& locale) {
    double v = magnitude;
    // Scaling comes before rounding, so the rounding applies to the digits that are shown.
    for (int i = 0; i < p.percents; ++i) v *= 100;
    for (int i = 0; i < p.thousands; ++i) v /= 1000;
    // Enough "%" signs take any value past the largest number; there are no digits to show then.
    if (!std::isfinite(v)) return NumberText(negative ? -v : v);

    std::string integer;
    std::string fraction;
    int exponent = 0;
    const Significant s = SignificantDigits(v);
    bool carried = false;
    if (p.exponent) {
        // A picture with no digit places still keeps one mantissa digit.
        const int integerDigits = (p.integerPlaces == 0 && p.fractionPlaces == 0) ? 1 : p.integerPlaces;
        const int total = integerDigits + p.fractionPlaces;
        std::string kept(std::size_t(total), '0');
        if (!s.digits.empty()) {
            kept = RoundDigits(s.digits, total, carried);
            // Example: "0.00E+00" with 12345 keeps 3 digits, "123", with exponent 4, giving
            // "1.23E+04". 99960 rounds to "1000" and is carried, so it becomes "100" with exponent
            // 5, giving "1.00E+05".
            exponent = s.exponent - (integerDigits - 1);
            if (carried) {
                kept.pop_back();
                ++exponent;
            }
        }
        integer = kept.substr(0, std::size_t(integerDigits));
        fraction = kept.substr(std::size_t(integerDigits));
        // Zero leaves the integer part empty and the fraction all zeros.
        if (s.digits.empty()) integer.clear();
    } else {
        std::string kept;
        // The kept digits reach the last fraction place: s.exponent + 1 integer digits plus the
        // fraction places. Example: "0.00" with 2.675 keeps 3 digits, and "267" rounds on its "5"
        // to "268", so the integer is "2" and the fraction "68". With 0.005 it keeps 0 digits,
        // rounds up to "1" and pads that to "01", giving 0.01.
        if (!s.digits.empty()) kept = RoundDigits(s.digits, s.exponent + 1 + p.fractionPlaces, carried);
        if (kept.size() < std::size_t(p.fractionPlaces))
            kept.insert(0, std::size_t(p.fractionPlaces) - kept.size(), '0');
        integer = kept.substr(0, kept.size() - std::size_t(p.fractionPlaces));
        fraction = kept.substr(kept.size() - std::size_t(p.fractionPlaces));
        // Leading zeros are dropped, so a value below 1 has an empty integer part and only forced
        // "0" places show.
        integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    }
    // When every shown digit is zero no minus sign is written, so -0.001 with "0.00" gives "0.00".
    const bool zeroShown = integer.find_first_not_of('0') == std::string::npos &&
                           fraction.find_first_not_of('0') == std::string::npos;

    // Integer digits: a leading "0" place forces every place right of it; the leftmost place
    // takes every digit that has no place of its own.
    std::string digits = integer;
    if (p.firstIntegerZero >= 0) {
        // Example: "000" gives least 3, so 7 shows as "007"; "#,##0" gives least 1, so 0.4 shows
        // as "0".
        const std::size_t least = std::size_t(p.integerPlaces - p.firstIntegerZero);
        if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
    }
    const int count = int(digits.size());
    // Fraction digits: "#" places drop trailing zeros.
    int shownFraction = p.fractionPlaces;
    // Example: "0.0#" with 1.50 drops the trailing "0" of the "#" place and shows "1.5".
    while (shownFraction > 0 && p.fractionKinds[shownFraction - 1] == Kind::Hash &&
           fraction[std::size_t(shownFraction - 1)] == '0')
        --shownFraction;

    const QString group = p.grouping ? locale.groupSeparator() : QString();
    QString out;
    auto emitDigit = [&](int index) {
        out += QLatin1Char(digits[std::size_t(index)]);
        const int power = count - 1 - index;
        // Example: "#,##0" with 1234567 has count 7. The first place writes "1234", with a mark
        // after powers 6 and 3, and the other places write "567", giving "1,234,567".
        if (p.grouping && power > 0 && power % 3 == 0) out += group;
    };
    int integerPlace = 0;
    int fractionPlace = 0;
    bool exponentDone = false;
    for (const Token& t : p.tokens) {
        switch (t.kind) {
            case Kind::Zero:
            case Kind::Hash:
                if (t.part == Part::Integer) {
                    const int fromRight = p.integerPlaces - 1 - integerPlace;
                    if (integerPlace == 0) {
                        // The leftmost place also writes every digit that has no place of its own.
                        for (int i = 0; i < count - fromRight; ++i) emitDigit(i);
                    } else if (fromRight < count) {
                        emitDigit(count - 1 - fromRight);
                    }
                    ++integerPlace;
                } else if (t.part == Part::Fraction) {
                    if (fractionPlace < shownFraction)
                        out += QLatin1Char(fraction[std::size_t(fractionPlace)]);
                    ++fractionPlace;
                } else if (!exponentDone) {
                    // The first exponent place writes all the exponent digits, padded to
                    // exponentZeros; later exponent places add nothing.
                    QString e = QString::number(std::abs(exponent));
                    if (e.size() < p.exponentZeros)
                        e.prepend(QString(p.exponentZeros - e.size(), QLatin1Char('0')));
                    out += e;
                    exponentDone = true;
                }
                break;
            case Kind::Point:
                // A picture without integer places, such as ".00", writes the integer digits at
                // the point, so 3.5 gives "3.50".
                if (p.integerPlaces == 0) out += QString::fromStdString(integer);
                out += locale.decimalPoint();
                break;
            case Kind::Percent:
                out += QLatin1Char('%');
                break;
            case Kind::Exponent:
                out += t.text[0];
                // "+" appears only when the picture wrote "E+"; with "E-" only negative exponents
                // show a sign.
                if (exponent < 0)
                    out += QLatin1Char('-');
                else if (t.text[1] == QLatin1Char('+'))
                    out += QLatin1Char('+');
                break;
            case Kind::Literal:
                out += t.text;
                break;
            case Kind::Group:
                // Group tokens write nothing; emitDigit inserts the separators by digit power.
                break;
        }
    }
    // The minus goes in front of the whole output, before any leading literal.
    if (negative && !zeroShown) out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace

QString NumberText(double value) {
    // Zero, including -0, gives "0".
    if (value == 0) return QStringLiteral("0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // toUpper turns "1e+15" into "1E+15".
    return QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
}

namespace {

// A picture's sections parsed once: reports format every row of a column with the same picture.
struct PreparedPicture {
    QList<Picture> sections;  // one to three, as written
};

const PreparedPicture& Prepared(const QString& picture) {
    thread_local QHash<QString, PreparedPicture> cache;
    // The same column formats row after row with the very same text: holding it keeps its buffer
    // alive, so the same buffer is the same picture and needs no hashing.
    thread_local QString lastText;
    thread_local const PreparedPicture* last = nullptr;
    // The pointer test holds only for a string sharing the remembered buffer; an equal text in
    // another buffer goes through the hash lookup.
    if (last && picture.constData() == lastText.constData() && picture.size() == lastText.size()) return *last;
    auto it = cache.constFind(picture);
    if (it == cache.constEnd()) {
        // Reaching 256 pictures empties the whole cache before the new one is added.
        if (cache.size() >= 256) cache.clear();  // pictures come from files: keep the cache small
        PreparedPicture prepared;
        for (const QString& section : SplitSections(picture)) prepared.sections << ParsePicture(section);
        it = cache.insert(picture, std::move(prepared));
    }
    // Copying shares the caller's buffer, so the next call with the same string passes the pointer
    // test.
    lastText = picture;
    last = &*it;
    return *last;
}

}  // namespace

QString FormatNumber(double value, const QString& picture, const QLocale& locale) {
    if (picture.isEmpty() || !std::isfinite(value)) return NumberText(value);
    const PreparedPicture& prepared = Prepared(picture);
    const QList<Picture>& sections = prepared.sections;
    const Picture* section = &sections[0];
    bool minus = value < 0;
    // A negative value with a non-empty second section uses that section without a minus, since
    // the section writes its own signs. An empty second section, as in "0;", falls back to the
    // first section with a minus.
    if (value < 0 && sections.size() >= 2 && !sections[1].tokens.isEmpty()) {
        section = &sections[1];
        minus = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].tokens.isEmpty()) {
        section = &sections[2];
    }
    // The section gets the magnitude, and the sign travels separately as minus.
    return FormatSection(std::fabs(value), minus, *section, locale);
}

}  // namespace kov
