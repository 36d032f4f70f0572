// kovprint on a 1,000,000-row data set (one break, two totals) against sqlite3 piped into awk
// printing the same report.
#include <QTemporaryDir>

#include "bench/ReportBench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QDir::setCurrent(folder.path());
    if (!bench::WriteBytes(QStringLiteral("data.csv"), bench::ReportRows()) ||
        bench::RunShell("sqlite3 data.db3 '.import --csv data.csv sales'") != 0 ||
        !bench::WriteBytes(QStringLiteral("report.rpt"),
                           bench::ReportFile("./data.db3", ".headers on\\n select * from sales;")) ||
        !bench::WriteBytes(QStringLiteral("report.awk"), bench::kAwkReport) ||
        !bench::WriteBytes(QStringLiteral("ref.sql"), ".headers on\n.separator ,\nselect * from sales;\n"))
        return 1;
    return bench::CompareReport("report_db", "sqlite3 data.db3 <ref.sql | awk -f report.awk >ref.txt");
}
