// The real kovlite: process and menu items it starts run in kov, not in itself.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace kov::test {
namespace {

void WriteProcess(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

TEST(KovliteRun, MenuItemOpensInKov) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // [table] starts empty in kov and as "1" in kovlite, so the written text names the runtime.
    WriteProcess(home.filePath(QStringLiteral("menu.mnu")),
                 {QStringLiteral("prespec=mvarin=1;@@table=[table].|mvarout=1;opened.txt|quit=")});
    WriteProcess(home.filePath(QStringLiteral("lite.prc")),
                 {QStringLiteral("prespec=mvarin=1;@@table=[table].|mvarout=1;lite.txt|menu.mnu|quit=")});

    QProcess kovlite;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOV_BATCH"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KOV_HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.remove(QStringLiteral("KOV_ANSWERS"));
    kovlite.setProcessEnvironment(environment);
    kovlite.setWorkingDirectory(home.path());
    // The kov it starts inherits its output: files, not pipes the test closes when kovlite ends.
    kovlite.setStandardOutputFile(home.filePath(QStringLiteral("kovlite.out")));
    kovlite.setStandardErrorFile(home.filePath(QStringLiteral("kovlite.err")));
    kovlite.start(QStringLiteral(KOV_BIN_DIR "/kovlite"), {QStringLiteral("lite.prc")});
    ASSERT_TRUE(kovlite.waitForFinished(60000));
    QFile errors(home.filePath(QStringLiteral("kovlite.err")));
    EXPECT_EQ(kovlite.exitCode(), 0) << (errors.open(QIODevice::ReadOnly) ? errors.readAll().toStdString() : "");

    QFile lite(home.filePath(QStringLiteral("lite.txt")));
    ASSERT_TRUE(lite.open(QIODevice::ReadOnly));
    EXPECT_EQ(lite.readAll(), QByteArray("table=1.\r\n"));
    // kov runs on its own after kovlite has ended.
    const QString opened = home.filePath(QStringLiteral("opened.txt"));
    QDeadlineTimer deadline(60000);
    while (!QFile::exists(opened) && !deadline.hasExpired()) QThread::msleep(100);
    QThread::msleep(200);
    QFile kov(opened);
    ASSERT_TRUE(kov.open(QIODevice::ReadOnly));
    EXPECT_EQ(kov.readAll(), QByteArray("table=.\r\n"));
}

}  // namespace
}  // namespace kov::test
