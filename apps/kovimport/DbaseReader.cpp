/*
 * Reads dBase and FoxPro tables from an in-memory file image and turns each record into text
 * values in a RowValues. ReadHeader must run first: it parses the 32-byte header and the field
 * descriptors into a Header, which Record then uses to find each field's bytes. MemoPath finds the
 * memo file beside a table, and MemoFile turns the block numbers stored in memo-type fields into
 * that file's text. TextDecoder decodes the text by a code page name, such as the one CodePageName
 * derives from the header's language byte. Binary numbers, currency and date-times are written as
 * ASCII text; other fields are trimmed and decoded to UTF-8.
 */
#include "apps/kovimport/DbaseReader.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <cstring>

#include "core/text/TextDecoding.h"

namespace kov::kovimport::dbase {

namespace {

// The bytes are read as unsigned so a byte of 0x80 or more does not sign-extend; bytes 01 02 00 00
// give 0x0201 = 513.
quint32 Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}
quint16 Le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | u[1] << 8);
}
// Big-endian, as the FoxPro memo block header stores its length.
quint32 Be32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[3]) | quint32(u[2]) << 8 | quint32(u[1]) << 16 | quint32(u[0]) << 24;
}
// Low word first; the cast back to qint64 restores the sign that Currency relies on.
qint64 Le64(const char* p) {
    return qint64(quint64(Le32(p)) | quint64(Le32(p + 4)) << 32);
}

// Any first byte outside this list makes ReadHeader fail.
bool Accepted(quint8 version) {
    switch (version) {
        case 0x03:  // dBase III
        case 0x83:  // dBase III with memo
        case 0x04:  // dBase IV
        case 0x8B:  // dBase IV with memo
        case 0x30:  // Visual FoxPro
        case 0x31:  // Visual FoxPro with autoincrement
        case 0x32:  // Visual FoxPro with varchar
        case 0xF5:  // FoxPro 2 with memo
            return true;
        default:
            return false;
    }
}

// Selects FoxPro handling: a big-endian memo header, and 'B' fields read as doubles.
bool Fox(quint8 version) {
    return version == 0x30 || version == 0x31 || version == 0x32 || version == 0xF5;
}

// The bytes without blanks and NULs around them.
QByteArrayView Trimmed(QByteArrayView bytes) {
    qsizetype start = 0;
    qsizetype end = bytes.size();
    auto blank = [](char c) { return c == ' ' || c == '\0'; };
    while (start < end && blank(bytes[start])) ++start;
    while (end > start && blank(bytes[end - 1])) --end;
    // An all-blank or all-NUL field leaves start equal to end and gives an empty view.
    return bytes.sliced(start, end - start);
}

QString Currency(qint64 raw) {
    const bool negative = raw < 0;
    // Negating through unsigned keeps the most negative value from overflowing. Raw -12345 gives
    // magnitude 12345, whole part "1" and fraction "2345", so "-1.2345"; raw 50000 gives fraction
    // "0000", chopped to nothing, so "5".
    const quint64 magnitude = negative ? quint64(0) - quint64(raw) : quint64(raw);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

QString DateTime(const char* p) {
    const qint32 day = qint32(Le32(p));
    const quint32 ms = Le32(p + 4);
    // A day number of zero or below yields an empty value; the milliseconds are taken modulo one
    // day so the time stays within it.
    if (day <= 0) return {};
    const QDate date = QDate::fromJulianDay(day);
    const QTime time = QTime(0, 0).addMSecs(int(ms % 86400000u));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// True when any field is of a type whose data is stored in the memo file.
bool Header::HasMemo() const {
    for (const Field& f : fields) {
        if (f.type == 'M' || f.type == 'G' || f.type == 'P') return true;
    }
    return false;
}

bool ReadHeader(QByteArrayView file, Header* header) {
    *header = Header();
    // The header is reset before any check, so a false return leaves a default Header.
    if (file.size() < 32) return false;
    const char* d = file.data();
    header->version = quint8(d[0]);
    header->recordCount = Le32(d + 4);
    header->headerLength = Le16(d + 8);
    header->recordLength = Le16(d + 10);
    header->language = quint8(d[29]);
    if (!Accepted(header->version) || header->headerLength == 0 || header->recordLength == 0 ||
        header->recordCount == 0)
        return false;
    // Descriptors: 32 bytes each up to the CR marker, the header's end, the file's end or 255 fields.
    const qsizetype descriptorsEnd = qMin<qsizetype>(file.size(), header->headerLength);
    // Field data starts at byte 1 of each record; byte 0 belongs to no field.
    int offset = 1;
    // Only whole 32-byte descriptors that fit inside both the file and the declared header length
    // are read.
    for (qsizetype at = 32; at + 32 <= descriptorsEnd && header->fields.size() < 255; at += 32) {
        if (d[at] == '\r') break;
        Field field;
        const char* name = d + at;
        // strnlen stops the name at its first NUL or after 11 bytes.
        const qsizetype nameLength = qsizetype(strnlen(name, 11));
        field.name = QString::fromLatin1(name, nameLength).trimmed();
        field.name.remove(QLatin1Char(' '));
        field.name.remove(QLatin1Char('-'));
        field.type = d[at + 11];
        field.length = quint8(d[at + 16]);
        // The offset advances even for a skipped '0' field, so the fields after it keep their true
        // positions.
        field.offset = offset;
        offset += field.length;
        // The null-flags field of the later FoxPro forms holds no data.
        if (field.type != '0') header->fields.append(field);
    }
    const qint64 room = qMax<qint64>(0, file.size() - qint64(header->headerLength));
    // Records actually present in a short file: headerLength 97, recordLength 50, a 1097-byte file
    // and recordCount 30 give room 1000 and 20 present.
    header->present = qMin<qint64>(header->recordCount, room / header->recordLength);
    return true;
}

// Unlisted bytes give an empty name, which leaves TextDecoder::Decode on DecodeFileText.
QString CodePageName(quint8 language) {
    switch (language) {
        case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18:
        case 0x19: case 0x1B:
            return QStringLiteral("IBM437");
        case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A:
        case 0x1D: case 0x25: case 0x37:
            return QStringLiteral("IBM850");
        case 0x03: case 0x57: case 0x58: case 0x59:
            return QStringLiteral("windows-1252");
        case 0x04:
            return QStringLiteral("macintosh");
        case 0x08: case 0x17: case 0x66:
            return QStringLiteral("IBM865");
        case 0x13: case 0x7B:
            return QStringLiteral("Shift_JIS");
        case 0x1C:
            return QStringLiteral("IBM863");
        case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87:
            return QStringLiteral("IBM852");
        case 0x24:
            return QStringLiteral("IBM860");
        case 0x26: case 0x65:
            return QStringLiteral("IBM866");
        case 0x4D: case 0x7A:
            return QStringLiteral("GBK");
        case 0x4E: case 0x79:
            return QStringLiteral("windows-949");
        case 0x4F: case 0x78:
            return QStringLiteral("Big5");
        case 0x50: case 0x7C:
            return QStringLiteral("windows-874");
        case 0x67:
            return QStringLiteral("IBM861");
        case 0x6A:
            return QStringLiteral("IBM737");
        case 0x6B: case 0x88:
            return QStringLiteral("IBM857");
        case 0x7D:
            return QStringLiteral("windows-1255");
        case 0x7E:
            return QStringLiteral("windows-1256");
        case 0x96:
            return QStringLiteral("x-mac-cyrillic");
        case 0xC8:
            return QStringLiteral("windows-1250");
        case 0xC9:
            return QStringLiteral("windows-1251");
        case 0xCA:
            return QStringLiteral("windows-1254");
        case 0xCB:
            return QStringLiteral("windows-1253");
        case 0xCC:
            return QStringLiteral("windows-1257");
        default:
            return {};
    }
}

TextDecoder::TextDecoder(const QString& codePage)
    : named_(codePage), decoder_(codePage.isEmpty() ? QStringDecoder() : QStringDecoder(codePage.toLatin1().constData())) {}

// Text that is ASCII and holds no NUL is appended unchanged; anything else is decoded, and NULs
// are removed from the UTF-8 result.
void TextDecoder::AppendUtf8(QByteArrayView bytes, RowValues* values) {
    bool plain = true;
    for (const char c : bytes) {
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain) {
        values->Append(bytes);
        return;
    }
    QByteArray utf8 = Decode(bytes).toUtf8();
    utf8.replace('\0', QByteArray());
    values->Append(utf8);
}

QString TextDecoder::Decode(QByteArrayView bytes) {
    // Without a name, or with a name QStringDecoder does not know, DecodeFileText decides;
    // resetState keeps a partial sequence left from an earlier call out of this one.
    if (named_.isEmpty() || !decoder_.isValid()) return DecodeFileText(bytes.toByteArray());
    decoder_.resetState();
    return decoder_.decode(bytes);
}

MemoFile::MemoFile(QByteArray bytes, bool fox, quint8 tableVersion)
    : bytes_(std::move(bytes)), fox_(fox), dbase4_(tableVersion == 0x8B) {
    // The block size is read from byte 6 (big-endian) of a FoxPro memo, from byte 20
    // (little-endian) of a dBase IV memo, or stays 0 and becomes 512.
    if (fox_ && bytes_.size() >= 8) {
        blockSize_ = quint32(quint8(bytes_[6])) << 8 | quint8(bytes_[7]);
    } else if (dbase4_ && bytes_.size() >= 22) {
        blockSize_ = Le16(bytes_.constData() + 20);
    }
    if (blockSize_ == 0) blockSize_ = 512;
}

QByteArrayView MemoFile::Block(quint32 number) const {
    // Block 3 at size 64 starts at byte 192; block 0 or a start past the end gives an empty view.
    const qint64 at = qint64(number) * blockSize_;
    if (number == 0 || at >= bytes_.size()) return {};
    const char* d = bytes_.constData() + at;
    const qint64 left = bytes_.size() - at;
    if (fox_) {
        if (left < 8) return {};
        // A FoxPro block has an 8-byte header with its text length at byte 4; the length is
        // clipped to the bytes left.
        return QByteArrayView(d + 8, qMin<qint64>(Be32(d + 4), left - 8));
    }
    if (dbase4_ && left >= 8 && quint8(d[0]) == 0xFF && quint8(d[1]) == 0xFF) {
        // The stored length counts the 8-byte block header, so 8 is taken off and the result kept
        // between 0 and the bytes left.
        const qint64 length = qint64(Le32(d + 4)) - 8;
        return QByteArrayView(d + 8, qBound<qint64>(0, length, left - 8));
    }
    // dBase III: the text runs to its end-of-file byte.
    const void* end = memchr(d, 0x1A, size_t(left));
    return QByteArrayView(d, end ? static_cast<const char*>(end) - d : left);
}

QString MemoPath(const QString& tablePath) {
    const QFileInfo info(tablePath);
    const QString base = info.completeBaseName();
    const QDir dir = info.dir();
    // The suffix is compared case-insensitively, the base name exactly; the first match in the
    // listing wins, and no match gives an empty path.
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QFileInfo candidate(name);
        const QString suffix = candidate.suffix().toLower();
        if (candidate.completeBaseName() == base && (suffix == QLatin1String("dbt") || suffix == QLatin1String("fpt")))
            return dir.filePath(name);
    }
    return {};
}

void Record(QByteArrayView file, const Header& header, qint64 index, const MemoFile& memo, TextDecoder& text,
            RowValues* values) {
    values->Clear();
    const qint64 start = qint64(header.headerLength) + index * header.recordLength;
    // A negative index or a record running past the file leaves values empty.
    if (index < 0 || start + header.recordLength > file.size()) return;
    const char* record = file.data() + start;
    const bool fox = Fox(header.version);
    for (const Field& field : header.fields) {
        // Clipped so a field never reads beyond its record; a field starting past the record end
        // gets length 0.
        const int length = qMax(0, qMin(field.length, int(header.recordLength) - field.offset));
        const char* p = record + field.offset;
        const QByteArrayView bytes(p, length);
        QString number;
        switch (field.type) {
            case 'I':
                // When the length does not match, number stays empty and an empty value is
                // written.
                if (length == 4) number = QString::number(qint32(Le32(p)));
                break;
            case 'Y':
                if (length == 8) number = Currency(Le64(p));
                break;
            case 'T':
                if (length == 8) number = DateTime(p);
                break;
            case 'B':
                if (fox && length == 8) {
                    double value = 0;
                    std::memcpy(&value, p, 8);
                    number = QString::number(value, 'g', QLocale::FloatingPointShortest);
                    break;
                }
                // A 'B' field that is not an 8-byte FoxPro double is read as a memo block number.
                [[fallthrough]];
            case 'M':
            case 'G':
            case 'P': {
                quint32 block = 0;
                // A 4-byte field holds a binary block number; a wider one holds ASCII digits, and
                // anything unparsable gives block 0, which reads as empty.
                if (length == 4) {
                    block = Le32(p);
                } else {
                    bool ok = false;
                    block = QByteArray(bytes.data(), bytes.size()).trimmed().toUInt(&ok);
                    if (!ok) block = 0;
                }
                text.AppendUtf8(Trimmed(memo.Block(block)), values);
                values->EndValue();
                continue;
            }
            default:
                text.AppendUtf8(Trimmed(bytes), values);
                values->EndValue();
                continue;
        }
        // Every number text here is ASCII, so toLatin1 loses nothing.
        values->Append(number.toLatin1());
        values->EndValue();
    }
}

}  // namespace kov::kovimport::dbase
