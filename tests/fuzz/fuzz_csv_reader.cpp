// Any bytes as a CSV file: every record read to the end, each step moving on, no value longer than
// the bytes it came from, the first record's names, and an open quote only at the end.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "apps/kovimport/CsvReader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kov::kovimport;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte's low bit: read as the system's default, or as a named single-byte code page.
    const QByteArray text = csv::Utf8Text(bytes, size > 0 && (data[0] & 1) ? QStringLiteral("IBM866") : QString());
    RowValues values;
    qsizetype at = 0;
    for (bool first = true;; first = false) {
        const qsizetype start = at;
        const csv::Record record = csv::NextRecord(text, &at, &values);
        if (record == csv::Record::None) break;
        Require(at > start && at <= text.size());
        qsizetype taken = 0;
        for (qsizetype i = 0; i < values.size(); ++i) taken += values[i].size();
        Require(taken <= at - start);
        if (first) {
            const QStringList names = csv::HeaderNames(values);
            Require(names.size() == values.size());
            for (const QString& name : names) Require(!name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')));
        }
        if (record == csv::Record::OpenQuote) {
            Require(at == text.size());
            Require(csv::LineNumber(text, start) >= 1);
            break;
        }
    }
    return 0;
}
