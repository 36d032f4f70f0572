// A 1,000,000-row CSV into a data set: kovimport against the shell's own .import of the same file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/ImportBench.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder holding kovimport comes from the first argument, or else from bin beside this
    // program's own folder, and is made absolute before the working folder changes below.
    const QString bin = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + QLatin1String("/../bin")).absolutePath();
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    // From here on big.csv and both data set files resolve inside the temporary folder, which is
    // removed on exit.
    QDir::setCurrent(folder.path());
    QFile csv(QStringLiteral("big.csv"));
    if (!csv.open(QIODevice::WriteOnly)) return 1;
    QByteArray text = "id,name,city,amount\n";
    // Row 10000, for instance, reads "10000,Name 27,City 9,0.25".
    for (int i = 1; i <= 1000000; ++i) {
        text += QByteArray::number(i) + ",Name " + QByteArray::number(i % 9973) + ",City " +
                QByteArray::number(i % 97) + "," + QByteArray::number(i % 10000) + ".25\n";
    }
    csv.write(text);
    csv.close();
    // Errors are discarded on both sides.
    const QByteArray ours = "KOV_BATCH=1 KOV_HOME=. '" + QFile::encodeName(bin) + "/kovimport' big.csv 2>/dev/null";
    const QByteArray reference = "sqlite3 ref.db3 -cmd '.mode csv' '.import big.csv big' >/dev/null 2>&1";
    return bench::CompareImports("import_csv", ours, reference, {QStringLiteral("big.db3"), QStringLiteral("ref.db3")});
}
