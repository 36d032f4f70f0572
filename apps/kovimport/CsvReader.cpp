#include "apps/kovimport/CsvReader.h"

namespace kov::kovimport::csv {

QStringList Lines(const QString& text) {
    QStringList lines;
    QStringView view(text);
    if (view.startsWith(QChar(0xFEFF))) view = view.sliced(1);
    qsizetype start = 0;
    const qsizetype size = view.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = view[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
        lines.append(view.sliced(start, i - start).toString());
        if (c == QLatin1Char('\r') && i + 1 < size && view[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < size) lines.append(view.sliced(start).toString());
    for (QString& line : lines) {
        if (line.contains(QChar(0))) line.remove(QChar(0));
    }
    return lines;
}

// Adds c to the value: tab as blank, no blank after a blank, no ESC.
static void Append(QString& value, QChar c) {
    if (c == QLatin1Char('\t')) c = QLatin1Char(' ');
    if (c == QChar(0x1B) || c == QChar(0)) return;
    if (c == QLatin1Char(' ') && value.endsWith(QLatin1Char(' '))) return;
    value.append(c);
}

QStringList Values(QStringView line) {
    QStringList values;
    QString value;
    const qsizetype size = line.size();
    qsizetype i = 0;
    for (;;) {
        value.clear();
        if (i < size && line[i] == QLatin1Char('"')) {
            // Quoted: to the closing quote, commas included; an unclosed quote runs to the line end.
            for (++i; i < size; ++i) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < size && line[i + 1] == QLatin1Char('"')) {
                        value.append(QLatin1Char('"'));
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                Append(value, line[i]);
            }
        }
        for (; i < size && line[i] != QLatin1Char(','); ++i) {
            if (line[i] != QLatin1Char('"')) Append(value, line[i]);
        }
        values.append(value);
        if (i >= size) break;
        ++i;  // the comma
    }
    return values;
}

QStringList HeaderNames(QStringView line) {
    QString header = line.toString();
    header.remove(QLatin1Char('-'));
    QStringList names = Values(header);
    for (QString& name : names) name = name.trimmed();
    return names;
}

}  // namespace kov::kovimport::csv
