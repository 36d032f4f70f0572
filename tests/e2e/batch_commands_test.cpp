#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kov::test {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing: ") + path.toUtf8() + '>';
}

// The process file's pre-list runs commands of the file, text, process, system and memory
// families, gathers their results in one memory and writes it out with mvarout= before quit=.
TEST(BatchCommands, PreListLeavesTheExpectedMemories) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString fixtures = QStringLiteral(KOV_TEST_FIXTURES "/batch");
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("/commands.prc"),
                            home.filePath(QStringLiteral("commands.prc"))));

    QProcess kov;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOV_BATCH"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KOV_HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    // Number pictures follow the locale: the expected file is written in the C locale's.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("KOV_ANSWERS"));
    kov.setProcessEnvironment(environment);
    kov.setWorkingDirectory(home.path());
    kov.start(QStringLiteral(KOV_BIN_DIR "/kov"), {QStringLiteral("commands.prc")});
    ASSERT_TRUE(kov.waitForStarted(10000));
    const bool finished = kov.waitForFinished(120000);
    if (!finished) {
        kov.kill();
        kov.waitForFinished(5000);
    }
    const QString errors = QString::fromUtf8(kov.readAllStandardError());
    ASSERT_TRUE(finished) << errors.toStdString();
    EXPECT_EQ(kov.exitCode(), 0) << errors.toStdString();

    const QByteArray result = ReadAll(home.filePath(QStringLiteral("result.txt")));
    const QByteArray expected = ReadAll(fixtures + QStringLiteral("/expected.txt"));
    EXPECT_EQ(QString::fromUtf8(result).toStdString(), QString::fromUtf8(expected).toStdString())
        << errors.toStdString();
    // kill= removed what it named and nothing else.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("a.txt"))));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("b.txt"))));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("c.txt"))));
}

}  // namespace
}  // namespace kov::test
