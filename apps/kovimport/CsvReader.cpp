#include "apps/kovimport/CsvReader.h"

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

static inline bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Past the line end at i: CR LF counts as one.
static inline qsizetype PastLineEnd(const char* data, qsizetype size, qsizetype i) {
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
    return i + 1;
}

// Adds c to the value being built: tab as blank, no blank after a blank, no ESC or NUL.
static inline void Add(RowValues* values, char c) {
    if (c == '\t') c = ' ';
    if (c == '\x1B' || c == '\0') return;
    if (c == ' ' && values->PendingEndsWith(' ')) return;
    values->Append(c);
}

// Bytes copied as they are, outside and inside quotes.
static inline bool Ordinary(char c) {
    return c != ',' && c != '"' && c != ' ' && c != '\t' && c != '\x1B' && c != '\0' && c != '\n' && c != '\r';
}
static inline bool QuotedOrdinary(char c) {
    return c != '"' && c != ' ' && c != '\t' && c != '\x1B' && c != '\0';
}

Record NextRecord(QByteArrayView text, qsizetype* at, RowValues* values) {
    values->Clear();
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype i = *at;
    if (i == 0 && text.startsWith("\xEF\xBB\xBF")) i = 3;
    if (i >= size) {
        *at = size;
        return Record::None;
    }
    if (IsLineEnd(data[i])) {
        *at = PastLineEnd(data, size, i);
        return Record::Empty;
    }
    for (;;) {
        if (i < size && data[i] == '"') {
            // Quoted: to the closing quote, commas and line breaks included.
            bool closed = false;
            for (++i; i < size;) {
                qsizetype run = i;
                while (run < size && QuotedOrdinary(data[run])) ++run;
                if (run > i) {
                    values->Append(QByteArrayView(data + i, run - i));
                    i = run;
                } else if (data[i] != '"') {
                    Add(values, data[i++]);
                } else if (i + 1 < size && data[i + 1] == '"') {
                    values->Append('"');
                    i += 2;
                } else {
                    ++i;
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                values->EndValue();
                *at = size;
                return Record::OpenQuote;
            }
        }
        while (i < size) {
            // Ordinary bytes go in runs; the few that need a look one by one.
            qsizetype run = i;
            while (run < size && Ordinary(data[run])) ++run;
            if (run > i) {
                values->Append(QByteArrayView(data + i, run - i));
                i = run;
                continue;
            }
            const char c = data[i];
            if (c == ',' || IsLineEnd(c)) break;
            if (c != '"') Add(values, c);  // a quote inside a value is dropped
            ++i;
        }
        values->EndValue();
        if (i >= size) {
            *at = size;
            return Record::Whole;
        }
        if (data[i] != ',') {
            *at = PastLineEnd(data, size, i);
            return Record::Whole;
        }
        ++i;
    }
}

qsizetype LineNumber(QByteArrayView text, qsizetype at) {
    const char* data = text.data();
    const qsizetype end = qMin(at, text.size());
    qsizetype line = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= text.size() || data[i + 1] != '\n'))) ++line;
    }
    return line;
}

QStringList HeaderNames(const RowValues& values) {
    QStringList names;
    QByteArray name;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A name goes on one line: its line breaks become blanks.
        name.resize(0);
        for (char c : values[i]) {
            if (c == '-') continue;
            if (IsLineEnd(c)) c = ' ';
            if (c == ' ' && name.endsWith(' ')) continue;
            name += c;
        }
        names << QString::fromUtf8(name).trimmed();
    }
    return names;
}

}  // namespace kov::kovimport::csv
