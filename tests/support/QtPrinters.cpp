#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Quoted; quotes, backslashes and control characters escaped ("\r\n" shows where a line ends), any
// other character as it reads.
void PrintQuoted(const QString& text, std::ostream* out) {
    *out << '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        switch (u) {
            case u'"': *out << "\\\""; continue;
            case u'\\': *out << "\\\\"; continue;
            case u'\r': *out << "\\r"; continue;
            case u'\n': *out << "\\n"; continue;
            case u'\t': *out << "\\t"; continue;
            default: break;
        }
        if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(u));
            *out << escaped;
        } else {
            // A character beyond the first plane is two code units: printed together.
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            *out << text.mid(i, pair ? 2 : 1).toStdString();
            if (pair) ++i;
        }
    }
    *out << '"';
}

}  // namespace

void PrintTo(const QString& text, std::ostream* out) {
    PrintQuoted(text, out);
}

// Every item, however many (a difference may lie past the first few).
void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i == 0 ? " " : ", ");
        PrintQuoted(texts.at(i), out);
    }
    *out << (texts.isEmpty() ? "}" : " }");
}

// Bytes as gtest prints a std::string: quoted, control and non-ASCII bytes escaped, and when they are
// UTF-8 a second line with the text as it reads.
void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << ::testing::PrintToString(bytes.toStdString());
}
