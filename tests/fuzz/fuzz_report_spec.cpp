// Fuzz target: any bytes as a report file, in both its forms, and (after a NUL byte) as the data the
// report prints. Every input must print without a crash, a hang or more rows than lines.
#include <QBuffer>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "core/report/ReportEngine.h"
#include "core/report/ReportSpec.h"
#include "core/text/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QString specText = kov::DecodeFileText(nul < 0 ? bytes : bytes.left(nul));
    const QString input = nul < 0 ? QString() : kov::DecodeFileText(bytes.mid(nul + 1));
    const qsizetype lines = input.count(QLatin1Char('\n')) + input.count(QLatin1Char('\r')) + 1;
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 30, 25));

    for (const bool positional : {false, true}) {
        const kov::report::ReportSpec spec =
            positional ? kov::report::ReadPositionalSpec(specText) : kov::report::ReadKeywordSpec(specText);
        if (spec.width > kov::report::kMaxNumber || spec.headings.size() > kov::report::kMaxHeadings ||
            spec.details.size() > kov::report::kMaxDetails || spec.breaks.size() > kov::report::kMaxBreaks ||
            spec.totals.size() > kov::report::kMaxTotals)
            std::abort();
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        const kov::report::ReportCount count =
            kov::report::PrintReport(spec, positional ? kov::report::kConverterRules : kov::report::kPrintRules,
                                     input, output, now, QStringLiteral("out.htm"));
        if (count.rows + count.skipped > lines) std::abort();
    }
    return 0;
}
