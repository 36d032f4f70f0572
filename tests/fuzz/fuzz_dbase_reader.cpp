// The dBase reader on arbitrary bytes: header, descriptors and every record the header claims,
// with the input also taken as the memo file in both its forms.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "apps/kovimport/DbaseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kov::kovimport::dbase;
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    Header header;
    if (!ReadHeader(file, &header)) return 0;
    const QByteArray bytes = file.toByteArray();
    const MemoFile memos[] = {MemoFile(bytes, true, header.version), MemoFile(bytes, false, header.version)};
    TextDecoder text(CodePageName(header.language));
    // Records beyond the first thousand repeat the same work.
    const qint64 records = qMin<qint64>(header.present, 1000);
    kov::kovimport::RowValues values;
    for (qint64 r = 0; r < records; ++r) Record(file, header, r, memos[r % 2], text, &values);
    Record(file, header, header.present, memos[0], text, &values);  // one past the end reads nothing
    return 0;
}
