#include "apps/kovimport/CsvReader.h"

#include <cstring>

#include "apps/kovimport/DbaseReader.h"

namespace kov::kovimport::csv {

QByteArray Utf8Text(const QByteArray& bytes, const QString& codePage) {
    if (codePage.isEmpty()) {
        bool ascii = true;
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) return bytes;
    }
    return dbase::TextDecoder(codePage).Decode(bytes).toUtf8();
}

bool NextLine(QByteArrayView text, qsizetype* at, QByteArrayView* line) {
    const qsizetype size = text.size();
    qsizetype start = *at;
    if (start == 0 && text.startsWith("\xEF\xBB\xBF")) start = 3;
    if (start >= size) return false;
    const char* data = text.data();
    qsizetype end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
    *line = QByteArrayView(data + start, end - start);
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    *at = end + 1;
    return true;
}

// Adds c to the value being built: tab as blank, no blank after a blank, no ESC or NUL.
static inline void Add(RowValues* values, char c) {
    if (c == '\t') c = ' ';
    if (c == '\x1B' || c == '\0') return;
    if (c == ' ' && values->PendingEndsWith(' ')) return;
    values->Append(c);
}

static inline bool Ordinary(char c) {
    return c != ',' && c != '"' && c != ' ' && c != '\t' && c != '\x1B' && c != '\0';
}

void Values(QByteArrayView line, RowValues* values) {
    values->Clear();
    const char* data = line.data();
    const qsizetype size = line.size();
    qsizetype i = 0;
    for (;;) {
        if (i < size && data[i] == '"') {
            // Quoted: to the closing quote, commas included; an unclosed quote runs to the line end.
            for (++i; i < size; ++i) {
                if (data[i] == '"') {
                    if (i + 1 < size && data[i + 1] == '"') {
                        values->Append('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                Add(values, data[i]);
            }
        }
        while (i < size && data[i] != ',') {
            // Ordinary bytes go in runs; the few that need a look one by one.
            qsizetype run = i;
            while (run < size && Ordinary(data[run])) ++run;
            if (run > i) {
                values->Append(QByteArrayView(data + i, run - i));
                i = run;
                continue;
            }
            if (data[i] != '"') Add(values, data[i]);
            ++i;
        }
        values->EndValue();
        if (i >= size) break;
        ++i;  // the comma
    }
}

QStringList HeaderNames(QByteArrayView line) {
    QByteArray header = line.toByteArray();
    header.replace("-", "");
    RowValues values;
    Values(header, &values);
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i) names << QString::fromUtf8(values[i]).trimmed();
    return names;
}

}  // namespace kov::kovimport::csv
