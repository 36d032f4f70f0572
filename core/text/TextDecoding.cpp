/*
 * Turns file bytes into text by trying strict UTF-8 first and falling back to a per-byte
 * Windows-1252 mapping, and maps a character back to its Windows-1252 byte by searching the same
 * 32-entry table in reverse.
 */
#include "core/text/TextDecoding.h"

#include <QStringDecoder>

namespace kov {

namespace {

// Windows-1252 code points of the bytes 0x80 to 0x9F; the undefined ones keep their Latin-1 value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

int Windows1252Code(QChar c) {
    const char16_t u = c.unicode();
    // Below 0x80 and from 0xA0 to 0xFF the code equals the character's value, so only the other
    // characters need the table search.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == u) return 0x80 + i;
    }
    return '?';
}

QString DecodeFileText(const QByteArray& bytes) {
    const QByteArray data = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    // Stateless decoding checks the whole buffer in one call; a single invalid sequence sends all
    // of it to the fallback.
    if (!utf8.hasError()) return text;
    // One character per byte, and the loop writes every slot, so no uninitialized character
    // survives.
    text = QString(data.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : data) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

}  // namespace kov
