// kovprint on a 1,000,000-row CSV (one break, two totals) against awk printing the same report.
#include <QTemporaryDir>

#include "bench/ReportBench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QDir::setCurrent(folder.path());
    if (!bench::WriteBytes(QStringLiteral("data.csv"), bench::ReportRows()) ||
        !bench::WriteBytes(QStringLiteral("report.rpt"), bench::ReportFile("./data.csv", "")) ||
        !bench::WriteBytes(QStringLiteral("report.awk"), bench::kAwkReport))
        return 1;
    return bench::CompareReport("report_csv", "awk -f report.awk data.csv >ref.txt");
}
