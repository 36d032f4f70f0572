#pragma once
// What the two report benchmarks share: the report file, the awk program that prints the same
// report (one break, two totals), and the timed alternating runs of kovprint and the reference.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <vector>

#include "bench/BenchTools.h"

namespace bench {

constexpr int kReportRows = 1000000;
constexpr int kReportRuns = 3;

// Rows "City<n>,Name <i>,<amount>" under a header line, 1,000 rows a city.
inline QByteArray ReportRows() {
    QByteArray rows = "city,name,amount\n";
    rows.reserve(kReportRows * 28);
    for (int i = 0; i < kReportRows; ++i)
        rows += "City" + QByteArray::number(i / 1000) + ",Name " + QByteArray::number(i) + "," +
                QByteArray::number(i % 500) + ".25\n";
    return rows;
}

inline QByteArray ReportFile(const QByteArray& source, const QByteArray& query) {
    return "queryspec=" + query + "\npagespec=out," + source +
           ",,1,0,0,0,60,0,1,1,3,1,2\nheadspec=0,Amounts by city\nbreakspec=1,0\n"
           "totalspec=3,40,\"#,##0.00\"\ntotalspec=3,50,\"#,##0.00\"\n"
           "detailspec=1,1,\ndetailspec=2,15,\ndetailspec=3,40,\"#,##0.00\"\n";
}

// The same report in awk: group indication, edited amounts, group and final totals.
inline const char* kAwkReport =
    "BEGIN { FS = \",\"; printf \"%30s\\n\\n\", \"Amounts by city\" }\n"
    "NR == 1 { prev = $1; next }\n"
    "{ if ($1 != prev) { printf \"%-39s*%9.2f *%9.2f\\n\\n\", prev, t1, t2; g1 += t1; g2 += t2;"
    " t1 = 0; t2 = 0; prev = $1; first = 1 }\n"
    "  t1 += $3; t2 += $3\n"
    "  printf \"%-14s%-25s%10.2f\\n\", (first ? $1 : \"\"), $2, $3; first = 0 }\n"
    "END { printf \"%-39s*%9.2f *%9.2f\\n\\n\", prev, t1, t2; g1 += t1; g2 += t2;"
    " printf \"Final Totals%27s**%9.2f **%9.2f\\n\", \"\", g1, g2 }\n";

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Times kovprint on report.rpt (no clean-up wait) against the reference command, alternately,
// and prints the line.
inline int CompareReport(const char* name, const QByteArray& reference) {
    const QByteArray kovprint = QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin/kovprint");
    const QByteArray ours = "KOV_BATCH=1 KOV_PRINT_WAIT_MS=0 KOV_HOME=\"$PWD\" '" + kovprint + "' report.rpt";
    std::vector<double> our, ref;
    QElapsedTimer timer;
    for (int i = 0; i < kReportRuns; ++i) {
        timer.start();
        if (RunShell(ours) != 0) {
            std::fprintf(stderr, "kovprint failed\n");
            return 1;
        }
        our.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        RunShell(reference);
        ref.push_back(timer.nsecsElapsed() / 1e6);
    }
    QFile out(QStringLiteral("out.txt"));
    if (!out.open(QIODevice::ReadOnly) || !out.readAll().contains("Final Totals")) {
        std::fprintf(stderr, "no report written\n");
        return 1;
    }
    const double o = Median(our), r = Median(ref);
    std::printf("%s %.0f ms %.0f ms %.2f\n", name, o, r, o / r);
    return 0;
}

}  // namespace bench
