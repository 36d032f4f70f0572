/*
 * Five text and number commands: an expression evaluator with an optional picture, date
 * arithmetic, padding or cutting to a length, text replacement and a serial-number stamp. Each
 * stores its result through StoreResult. ReadDate is exported as well; it parses the date forms
 * the runtime writes and gives date+= its base date. The table of words at the end registers the
 * commands with a dispatcher.
 */
#include <QStringList>

#include "core/commands/CommandArguments.h"
#include "core/commands/MemoryCommands.h"
#include "core/eval/Evaluator.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Runtime.h"
#include "core/text/FormatPicture.h"
#include "core/text/Number.h"

namespace kov {

namespace {

using namespace commands;

// string= pads with blanks; beyond this the result would only exhaust memory.
constexpr qint64 kMaxStringLength = 16 * 1024 * 1024;

// compute= expression[;format]
void Compute(Runtime& runtime, const Command& command) {
    const QString argument = command.argument.trimmed();
    // An empty argument stores "0" without evaluating anything.
    if (argument.isEmpty()) return StoreResult(runtime, QStringLiteral("0"));
    const HeadTailParts parts = HeadTail(argument, QLatin1Char(';'));
    QString expression = parts.head;
    // The format is everything after the first ';', further semicolons included.
    const QString& format = parts.tail;
    // Line breaks become spaces before evaluation. \r\n is replaced first so that it yields one
    // space, not two.
    expression.replace(QLatin1String("\r\n"), QLatin1String(" "));
    expression.replace(QLatin1Char('\n'), QLatin1Char(' '));
    expression.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Evaluator evaluator(runtime.platform());
    const double value = evaluator.Evaluate(expression, false);
    // A format is applied only when it contains '#'. Any other format is ignored, and NumberText
    // writes the value as if no format had been given.
    StoreResult(runtime, !format.isEmpty() && format.contains(QLatin1Char('#')) ? FormatNumber(value, format)
                                                                                : NumberText(value));
}

// date+= days[;date]
void AddDays(Runtime& runtime, const Command& command) {
    // The argument is lower-cased, so month names in the date tail match MonthNames regardless of
    // case.
    const QString argument = command.argument.toLower().trimmed();
    const double days = ReadNumber(argument);
    // A day count outside plus or minus four million returns at once and leaves mem0 unchanged.
    if (days < -4e6 || days > 4e6) return;
    QDate base = runtime.platform().Now().date();
    const HeadTailParts parts = HeadTail(argument, QLatin1Char(';'));
    // A base date is taken only when there is a ';' with something before it. A tail that ReadDate
    // can't read leaves today as the base.
    if (parts.found && !parts.head.isEmpty()) {
        if (const std::optional<QDate> given = ReadDate(parts.tail.trimmed())) base = *given;
    }
    // The day count is rounded by RoundHalfEven before it is added.
    const QDate result = base.addDays(RoundHalfEven(days));
    // The dates the system writes have four-digit years.
    if (!result.isValid() || result.year() < 100 || result.year() > 9999) return;
    StoreResult(runtime, result.toString(QStringLiteral("yyyy-MM-dd")));
}

// string= text;length
void PadOrCut(Runtime& runtime, const Command& command) {
    // mem0 is emptied first, so every early return leaves an empty result rather than the previous
    // one.
    StoreResult(runtime, QString());
    const QString argument = command.argument.toLower().trimmed();
    const HeadTailParts parts = HeadTail(argument, QLatin1Char(';'));
    // The text is lower-cased together with the length, so the result is lower case too. A missing
    // ';' or an empty text stops here.
    if (!parts.found || parts.head.isEmpty()) return;
    const double length = ReadNumber(parts.tail);
    if (length < 0 || length > double(kMaxStringLength)) return;
    const QString& text = parts.head;
    // leftJustified with truncation both pads and cuts: "abc;5" gives "abc  " and "abcdef;3" gives
    // "abc".
    StoreResult(runtime, text.leftJustified(qsizetype(RoundHalfEven(length)), QLatin1Char(' '), true));
}

// replace= text;find;replacement
void ReplaceText(Runtime& runtime, const Command& command) {
    const QString argument = command.argument.toLower().trimmed();
    const HeadTailParts first = HeadTail(argument, QLatin1Char(';'));
    // The text is what comes before the first ';'. The replacement is everything after the second
    // ';', so it may contain semicolons itself.
    const HeadTailParts second = HeadTail(first.tail, QLatin1Char(';'));
    // With fewer than two semicolons, mem0 is left untouched.
    if (!second.found) return;
    QString text = first.head;
    const QString& find = second.head;
    const QString& replacement = second.tail;
    // The find word "crlf" stands for line breaks of both kinds.
    if (find == QLatin1String("crlf")) {
        // Texts from text boxes end their lines with a line feed alone.
        text.replace(QLatin1String("\r\n"), replacement);
        // Once the \r\n pairs are replaced, any line feeds still standing alone are replaced too.
        text.replace(QLatin1Char('\n'), replacement);
    } else if (!find.isEmpty()) {
        // An empty find leaves the text unchanged, but the text is still stored.
        text.replace(find, replacement);
    }
    StoreResult(runtime, text);
}

// serialno= text: text, seconds, hours, minutes, a random character from "A" to "z", the date.
void SerialNumber(Runtime& runtime, const Command& command) {
    const QDateTime now = runtime.platform().Now();
    // Whatever Random returns, the clamp keeps the code in 65..122. That range also covers the six
    // punctuation characters between "Z" and "a".
    const int code = qBound(65, 65 + int(runtime.platform().Random() * 58), 122);
    // For text "AB" at 14:05:09 the stamp begins "AB091405", followed by the random character and
    // then the month, day and year digits.
    StoreResult(runtime, TrimBlanks(command.argument) + now.toString(QStringLiteral("ssHHmm")) + QChar(code) +
                             now.toString(QStringLiteral("MMddyyyy")));
}

// Index 0 is january, so indexOf plus 1 is the month number, and a name that isn't found gives 0.
const QStringList& MonthNames() {
    static const QStringList names{
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
        QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

}  // namespace

std::optional<QDate> ReadDate(const QString& text) {
    const QString trimmed = text.trimmed();
    // The formats are tried in order and the first valid date wins. The slash form with the year
    // last reads the month first.
    for (const char* format : {"yyyy-M-d", "yyyy/M/d", "M/d/yyyy", "d.M.yyyy"}) {
        const QDate date = QDate::fromString(trimmed, QLatin1String(format));
        if (date.isValid()) return date;
    }
    // "mmmm d, yyyy" in English, the form the long date pictures write.
    const QStringList parts = trimmed.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // This form needs exactly three words with a comma after the second: a month name, a day and a
    // year.
    if (parts.size() == 3 && parts[1].endsWith(QLatin1Char(','))) {
        const int month = int(MonthNames().indexOf(parts[0])) + 1;
        bool dayRead = false, yearRead = false;
        const int day = parts[1].chopped(1).toInt(&dayRead);
        const int year = parts[2].toInt(&yearRead);
        // A QDate built from bad parts is simply invalid, so it can be built before the checks.
        // Month 0 from an unknown name and failed toInt reads, which give 0, are all rejected.
        const QDate date(year, month, day);
        if (month >= 1 && dayRead && yearRead && date.isValid()) return date;
    }
    return std::nullopt;
}

namespace {

constexpr CommandEntry kComputeCommands[] = {
    {"compute=", Compute},     {"date+=", AddDays},         {"string=", PadOrCut},
    {"replace=", ReplaceText}, {"serialno=", SerialNumber},
};

}  // namespace

void RegisterComputeCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kComputeCommands);
}

}  // namespace kov
