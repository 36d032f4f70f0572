// "Save Record" in kovschema pressed by QTest against the bare shell running the same insert,
// started the same way as the other SQL benches ("/bin/sh -c 'sqlite3 data.db3 <script >out'").
// Runs alternate so that noise of the shared machine falls on both alike.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

#include "apps/kovschema/SchemaWindow.h"
#include "bench/BenchTools.h"
#include "core/platform/SystemPlatform.h"

namespace {

constexpr int kRuns = 500;

// Pressing Return after setting the text makes the window react as it would to typed input, not
// just to a changed value.
void Enter(QLineEdit* box, const QString& text) {
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

int main(int argc, char** argv) {
    // A platform already set in the environment is kept; otherwise the window runs offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    QDir::setCurrent(folder.path());
    // The shell's own table, with an autoincrementing key, receives the reference inserts.
    bench::RunShell("sqlite3 data.db3 'create table ref(rsID integer primary key autoincrement, name text, city text);'");
    QFile script(QStringLiteral("ref.sql"));
    if (!script.open(QIODevice::WriteOnly)) return 1;
    // The doubled quote stores O'Brien, the same name typed into the window below, so both sides
    // write the same values.
    script.write(".mode csv \r\ninsert into ref (  name, city )   Values ( 'O''Brien', 'Cork' ); \r\n.quit\r\n");
    script.close();

    kov::SystemPlatform platform;
    kov::SchemaWindow window(platform, folder.path(), QCoreApplication::applicationDirPath(), QString());
    window.show();
    // The chooser returns the data set in the temporary folder at once, so no dialog opens.
    window.SetFileChooser([&folder](const QString&, const QStringList&) { return folder.filePath(QStringLiteral("data.db3")); });
    window.GetRecFil();
    // The table is named people with a maximum of 1000 records.
    Enter(window.findChild<QLineEdit*>(QStringLiteral("RecTblName")), QStringLiteral("people"));
    Enter(window.findChild<QLineEdit*>(QStringLiteral("RecMax")), QStringLiteral("1000"));
    const QStringList names{QStringLiteral("name"), QStringLiteral("city")};
    // Each of the two field rows is filled in the order description, name, length, type and
    // occurs, one Return at a time.
    for (int i = 0; i < 2; ++i) {
        Enter(window.RowBox(i, kov::SchemaWindow::Description), QString());
        Enter(window.RowBox(i, kov::SchemaWindow::Name), names[i]);
        Enter(window.RowBox(i, kov::SchemaWindow::Length), QStringLiteral("20"));
        Enter(window.RowBox(i, kov::SchemaWindow::Type), QStringLiteral("S"));
        Enter(window.RowBox(i, kov::SchemaWindow::Occurs), QStringLiteral("1"));
    }
    window.findChild<QPushButton*>(QStringLiteral("cmdCreateDone"))->click();
    // Saving is timed only once the window has reached its entry stage; otherwise the run ends
    // with an error.
    if (window.stage() != kov::SchemaWindow::Stage::Entering) {
        std::fprintf(stderr, "the table was not defined\n");
        return 1;
    }
    // In the entry stage the Name boxes of the two rows hold the record's values.
    window.RowBox(0, kov::SchemaWindow::Name)->setText(QStringLiteral("O'Brien"));
    window.RowBox(1, kov::SchemaWindow::Name)->setText(QStringLiteral("Cork"));
    auto* save = window.findChild<QPushButton*>(QStringLiteral("cmdAddData"));
    auto* count = window.findChild<QLineEdit*>(QStringLiteral("ObjCount"));

    std::vector<double> ours, reference;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        // The click is delivered and handled before mouseClick returns, so the time covers the
        // whole save.
        QTest::mouseClick(save, Qt::LeftButton);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        // Each reference run starts a new shell and sqlite3 process, as the other SQL benches do.
        bench::RunShell("sqlite3 data.db3 <ref.sql >ref.out");
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The count box must show exactly 500 after 500 saves, proving every click added one record.
    if (count->text() != QString::number(kRuns)) {
        std::fprintf(stderr, "unexpected record count: %s\n", qPrintable(count->text()));
        return 1;
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    std::printf("schema_records %.2f ms %.2f ms %.2f\n", our, ref, our / ref);
    return 0;
}
