/*
 * Holds the shared text helpers of the process-file reader and writer. None of them keeps state;
 * each works only on the string it is given.
 */
#include "core/process/ProcessText.h"

#include "core/text/TextDecoding.h"

namespace kov::process {

QString DecodeProcessText(const QByteArray& bytes) { return DecodeFileText(bytes); }

QStringList SplitProcessLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        // next points past the LF, or to the end when no LF is left; a text that ends in LF
        // therefore gives no empty last line.
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0) end = text.size();
        qsizetype length = end - start;
        // A CR is dropped only when an LF follows it. "a\r\nb\r" gives "a" and "b\r", and an empty
        // line "\n" gives "".
        if (length > 0 && text[end - 1] == QLatin1Char('\r') && end < text.size()) --length;
        lines.append(text.mid(start, length));
        start = next;
    }
    return lines;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

QString KeepOnOneLine(const QString& text, const QString& breakEscape) {
    if (!text.contains(QLatin1Char('\n'))) return text;
    QString result = text;
    // CR LF is replaced first so that its LF is not also turned into "\c ".
    result.replace(QLatin1String("\r\n"), breakEscape);
    result.replace(QLatin1Char('\n'), QLatin1String("\\c "));
    return result;
}

QStringList SplitQuotedFields(const QString& text) {
    const QString trimmed = TrimBlanks(text);
    QStringList items;
    if (trimmed.isEmpty()) return items;
    QString current;
    qsizetype i = 0;
    while (i < trimmed.size()) {
        const QChar c = trimmed[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = trimmed.indexOf(QLatin1Char('"'), i + 1);
            // This needs at least one character between the quotes. An empty pair or an unclosed
            // quote just ends the current item at the quote.
            if (close >= 0 && close - i >= 2) {
                // The text gathered before the quote stays in front, so ab"c,d" gives one item
                // "abc,d".
                current += QStringView(trimmed).mid(i + 1, close - i - 1);
                items.append(current);
                current.clear();
                // The character after the closing quote is skipped whatever it is. "x,y",z gives
                // "x,y" and "z".
                i = close + 2;  // the separator after the closing quote goes with it
                continue;
            }
            items.append(current);
            current.clear();
        } else if (c == QLatin1Char(',')) {
            items.append(current);
            current.clear();
        } else {
            current += c;
        }
        ++i;
    }
    // The last item is always added, so "a," gives "a" and "".
    items.append(current);
    return items;
}

QString JoinQuotedFields(const QStringList& fields) {
    QStringList written;
    written.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        // The reader drops the outer blanks of the whole text, so they are quoted as well.
        const bool outerBlank = (i == 0 && field.startsWith(QLatin1Char(' '))) ||
                                (i == fields.size() - 1 && field.endsWith(QLatin1Char(' ')));
        const bool quote = field.contains(QLatin1Char(',')) || outerBlank;
        // A field that already holds a double quote is written bare, even when it has a comma or
        // an outer blank.
        if (quote && field.size() >= 1 && !field.contains(QLatin1Char('"')))
            written.append(QLatin1Char('"') + field + QLatin1Char('"'));
        else
            written.append(field);
    }
    return written.join(QLatin1Char(','));
}

}  // namespace kov::process
