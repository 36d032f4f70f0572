#include "core/process/ProcessText.h"

#include <QStringDecoder>

namespace kov::process {

namespace {

// Windows-1252 code points of the bytes 0x80 to 0x9F; the undefined ones keep their Latin-1 value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

}  // namespace

QString DecodeProcessText(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError()) return text;
    return DecodeWindows1252(data);
}

QStringList SplitProcessLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0) end = text.size();
        qsizetype length = end - start;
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
            if (close >= 0 && close - i >= 2) {
                current += QStringView(trimmed).mid(i + 1, close - i - 1);
                items.append(current);
                current.clear();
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
        if (quote && field.size() >= 1 && !field.contains(QLatin1Char('"')))
            written.append(QLatin1Char('"') + field + QLatin1Char('"'));
        else
            written.append(field);
    }
    return written.join(QLatin1Char(','));
}

}  // namespace kov::process
