#pragma once
// dBase tables and their common relatives (dBase III and IV, FoxPro and Visual FoxPro): a header,
// field descriptors up to a CR byte, then fixed-width records. Memo text comes from the .dbt or
// .fpt file beside the table. Every length read from a file is checked against what is there.
// Qt Core only.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "apps/kovimport/RowValues.h"

namespace kov::kovimport::dbase {

struct Field {
    QString name;  // trimmed, blanks and "-" removed
    char type = 'C';
    int length = 0;
    int offset = 0;  // in the record, after the deletion byte
};

struct Header {
    quint8 version = 0;
    quint32 recordCount = 0;  // as the header says
    quint16 headerLength = 0;
    quint16 recordLength = 0;
    quint8 language = 0;  // the language (code page) byte
    QList<Field> fields;
    // Records the file really holds, at most recordCount.
    qint64 present = 0;
    bool HasMemo() const;
};

// Reads the header and descriptors; false for a file the converter does not take (another version,
// a zero length or count, a file shorter than its header record).
bool ReadHeader(QByteArrayView file, Header* header);

// The code page named by the language byte ("IBM866", "windows-1252"...), empty when unknown.
QString CodePageName(quint8 language);

// Turns field bytes into text: by a named code page, or, without one, UTF-8 when the bytes are
// valid UTF-8, else Windows-1252.
class TextDecoder {
public:
    explicit TextDecoder(const QString& codePage = {});
    bool valid() const { return named_.isEmpty() || decoder_.isValid(); }
    QString Decode(QByteArrayView bytes);
    // Adds the bytes to the value being built as UTF-8 (ASCII as it is).
    void AppendUtf8(QByteArrayView bytes, RowValues* values);

private:
    QString named_;
    QStringDecoder decoder_;
};

// A memo file: the block a record's memo field points to.
class MemoFile {
public:
    MemoFile() = default;
    // fox: the FoxPro form (.fpt, big-endian block headers), else .dbt.
    MemoFile(QByteArray bytes, bool fox, quint8 tableVersion);
    QByteArrayView Block(quint32 number) const;

private:
    QByteArray bytes_;
    bool fox_ = false;
    bool dbase4_ = false;
    quint32 blockSize_ = 512;
};

// The memo file beside the table (same root, .dbt or .fpt in any letter case), or an empty path.
QString MemoPath(const QString& tablePath);

// The values of record index (from 0) as UTF-8, each trimmed of blanks and NULs, binary fields as
// text. No values for a record past the file's end.
void Record(QByteArrayView file, const Header& header, qint64 index, const MemoFile& memo, TextDecoder& text,
            RowValues* values);

}  // namespace kov::kovimport::dbase
