/*
 * Small helpers that the command families use to parse arguments: trimming blanks, splitting at a
 * separator or at line ends, and reading a kind-prefixed object number. Others store a result in
 * the two result memories, resolve an argument to a text box's text, or turn a name into a
 * program-folder path. None of them keeps state of its own; the text-box helpers read the
 * runtime's screen.
 */
#include "core/commands/CommandArguments.h"

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"

#include <algorithm>

namespace kov::commands {

QString TrimBlanks(const QString& text) {
    // Only the space character is cut, so "\t a " becomes "\t a".
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' ')) ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

HeadTailParts HeadTail(const QString& text, QChar separator) {
    const qsizetype at = text.indexOf(separator);
    if (at < 0) return {text, QString(), false};
    return {text.left(at), text.mid(at + 1), true};
}

int ObjectNumber(const QString& text, QLatin1String kind) {
    // The kind must itself be lower case to match. "COMB12" with kind "comb" compares "comb" and
    // then reads the number from "12".
    if (text.left(4).trimmed().toLower() != kind) return 0;
    return ReadInteger(text.mid(4));
}

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Only a final carriage return is chopped, so "a\r\nb" gives "a" and "b", while a lone \r
        // inside a line stays.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

void StoreResult(Runtime& runtime, const QString& result) {
    runtime.state().Mem(0) = result;
    runtime.state().Mem(22) = result;
}

std::optional<QString> TextOrTextBox(const Runtime& runtime, const QString& text) {
    const qint64 n = RoundHalfEven(ReadNumber(text));
    if (n < 1) return text;
    // The cut is capped at the text's length, so a large n reads the number from the whole text.
    const int box = ReadInteger(text.left(qsizetype(std::min<qint64>(n - 1, text.size()))));
    // A leading number that names no existing box gives nullopt, not the text itself.
    if (box < 1 || !runtime.screen().HasTextBox(box)) return std::nullopt;
    return runtime.screen().TextBoxText(box);
}

QString TextBoxOrValue(const Runtime& runtime, const QString& value) {
    const int box = ReadInteger(value);
    return box >= 1 && runtime.screen().HasTextBox(box) ? runtime.screen().TextBoxText(box) : value;
}

QString PathForName(const Runtime& runtime, const QString& name) {
    return PathInFolder(runtime.ProgramFolder(), name);
}

}  // namespace kov::commands
