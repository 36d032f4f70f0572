// A 1,000,000-record dBase table into a data set: kovimport against the shell's .import of the same
// records written as CSV.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/ImportBench.h"

namespace {

// Writes the low size bytes of value at offset at, least significant first; for example value 161
// with size 2 puts 161 at at and 0 at at+1.
void PutLe(QByteArray& bytes, qsizetype at, quint32 value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Fills value with spaces up to length; every value written below fits: at most 7 digits for ID,
// "Name 9972" in 12, "City 96" in 10 and "9999.25" in 10.
QByteArray Padded(const QByteArray& value, int length) {
    return value + QByteArray(length - value.size(), ' ');
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bin = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QLatin1String("/../bin")).absolutePath();
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QDir::setCurrent(folder.path());
    constexpr int kRecords = 1000000;
    const struct {
        const char* name;
        char type;
        int length;
    } fields[] = {{"ID", 'N', 8}, {"NAME", 'C', 12}, {"CITY", 'C', 10}, {"AMOUNT", 'N', 10}};
    // A 32-byte header, one 32-byte descriptor for each of the four fields, and one closing byte
    // (the '\r' set below): 161 bytes.
    const int headerLength = 32 + 32 * 4 + 1;
    QByteArray dbf(headerLength, '\0');
    dbf[0] = 0x03;
    dbf[29] = 0x03;
    PutLe(dbf, 4, kRecords, 4);
    PutLe(dbf, 8, headerLength, 2);
    // The record length is the leading byte each record gets (the ' ' appended below) plus the
    // field widths 8, 12, 10 and 10: 41 bytes.
    PutLe(dbf, 10, 1 + 8 + 12 + 10 + 10, 2);
    for (int i = 0; i < 4; ++i) {
        // Each descriptor starts at 32 + 32 * i with the field name; its type goes at offset 11
        // and its width at offset 16 within it.
        dbf.replace(32 + 32 * i, qsizetype(qstrlen(fields[i].name)), fields[i].name);
        dbf[32 + 32 * i + 11] = fields[i].type;
        dbf[32 + 32 * i + 16] = char(fields[i].length);
    }
    dbf[headerLength - 1] = '\r';
    QByteArray csv = "ID,NAME,CITY,AMOUNT\n";
    // Each record and its CSV line are built from the same values, so both sides import identical
    // data.
    for (int i = 1; i <= kRecords; ++i) {
        const QByteArray values[] = {QByteArray::number(i), "Name " + QByteArray::number(i % 9973),
                                     "City " + QByteArray::number(i % 97), QByteArray::number(i % 10000) + ".25"};
        dbf += ' ';
        for (int f = 0; f < 4; ++f) dbf += Padded(values[f], fields[f].length);
        csv += values[0] + ',' + values[1] + ',' + values[2] + ',' + values[3] + '\n';
    }
    QFile dbfFile(QStringLiteral("big.dbf"));
    QFile csvFile(QStringLiteral("same.csv"));
    // Both files must open or nothing is timed.
    if (!dbfFile.open(QIODevice::WriteOnly) || !csvFile.open(QIODevice::WriteOnly)) return 1;
    dbfFile.write(dbf + '\x1A');
    csvFile.write(csv);
    dbfFile.close();
    csvFile.close();
    const QByteArray ours = "KOV_BATCH=1 KOV_HOME=. '" + QFile::encodeName(bin) + "/kovimport' big.dbf 2>/dev/null";
    const QByteArray reference = "sqlite3 ref.db3 -cmd '.mode csv' '.import same.csv big' >/dev/null 2>&1";
    return bench::CompareImports("import_dbf", ours, reference, {QStringLiteral("big.db3"), QStringLiteral("ref.db3")});
}
