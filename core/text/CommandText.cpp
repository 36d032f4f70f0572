/*
 * Cuts command strings into 1-based lists and converts texts between their one-line escaped form
 * and plain text. SplitList cuts at any of several separator characters. SplitQuoted cuts at one
 * separator and keeps double-quoted parts whole. Both keep counting items past the kSplitPieces
 * they store, so a caller can tell that a text held too many. ExpandEscapes and EscapeText are
 * reverse replacement chains, and CleanText flattens a text onto one line.
 */
#include "core/text/CommandText.h"

namespace kov {

namespace {

const QLatin1String kLineBreak("\r\n");

// Only the blank character is trimmed; tabs and line breaks stay.
QStringView TrimBlanks(QStringView text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    return text.sliced(start, end - start);
}

}  // namespace

int SplitList(const QString& text, QStringList& list, const QString& separators) {
    QStringView view(text);
    // The quotes are dropped before trimming, so a quote behind leading blanks, as in "  \"a\"",
    // stays part of the text.
    if (view.startsWith(QLatin1Char('"'))) view = view.sliced(1);
    if (view.endsWith(QLatin1Char('"'))) view.chop(1);
    view = TrimBlanks(view);
    if (view.size() > kSplitListCut) view.truncate(kSplitListCut);
    if (view.isEmpty()) return 0;

    list.clear();
    // Entry 0 is a placeholder so that the first piece lands at index 1.
    list.append(QString());
    int count = 1;
    qsizetype start = 0;
    const auto store = [&](qsizetype end) {
        // Example: "a,,b" with separators "," stores "a", "" and "b" and returns 3.
        if (count <= kSplitPieces) list.append(view.sliced(start, end - start).toString());
    };
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (!separators.contains(view[i])) continue;
        store(i);
        start = i + 1;
        ++count;
    }
    store(view.size());
    return count;
}

int SplitQuoted(const QString& text, QChar separator, QStringList& list, int keep) {
    list.clear();
    const QStringView view = TrimBlanks(text);
    if (view.isEmpty()) {
        list.resize(kSplitPieces + 1);
        return 0;
    }
    const QChar quote = QLatin1Char('"');
    int count = 1;
    const auto item = [&]() -> QString& {
        if (list.size() <= count) list.resize(count + 1);
        return list[count];
    };
    qsizetype i = 0;
    while (i < view.size()) {
        const QChar c = view[i];
        if (c == quote) {
            // The partner must stand at least two characters on, so that the quoted part is not empty.
            const qsizetype partner = i + 2 < view.size() ? view.indexOf(quote, i + 2) : -1;
            if (partner >= 0) {
                if (count <= keep) item() += view.sliced(i + 1, partner - i - 1);
                ++count;
                i = partner + 2;
                continue;
            }
            // A quote with no such partner counts like a separator and is not stored.
            ++count;
        } else if (c == separator) {
            ++count;
        } else if (count <= keep) {
            item() += c;
        }
        ++i;
    }
    // The list is padded so that entries up to 99 exist even when fewer pieces were found.
    if (list.size() < kSplitPieces + 1) list.resize(kSplitPieces + 1);
    return count;
}

QString ExpandEscapes(const QString& text) {
    // Texts holding neither a backslash nor a doubled quote come back unchanged without a copy.
    if (!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1String("''"))) return text;
    QString out = text;
    out.replace(QLatin1String("\\n "), kLineBreak);
    out.replace(QLatin1String("''"), QLatin1String("'"));
    out.replace(QLatin1String("\\c "), QLatin1String("\n"));
    out.replace(QLatin1String("\\t "), QLatin1String("\t"));
    return out;
}

QString EscapeText(const QString& text) {
    QString out = text;
    // Line breaks are converted before lone line feeds, so "\r\n" becomes "\n " and not a carriage
    // return followed by "\c ".
    out.replace(kLineBreak, QLatin1String("\\n "));
    out.replace(QLatin1String("'"), QLatin1String("''"));
    out.replace(QLatin1String("\n"), QLatin1String("\\c "));
    out.replace(QLatin1String("\t"), QLatin1String("\\t "));
    return out;
}

QString CleanText(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('['));
    out.remove(QLatin1Char(']'));
    // Line breaks are replaced first, so each one becomes a single blank and leaves no carriage
    // return behind.
    out.replace(kLineBreak, QLatin1String(" "));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return out;
}

}  // namespace kov
