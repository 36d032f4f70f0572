/*
 * Runs the built kov binary with --check on files the test writes, with every display variable and
 * KOV_HOME taken out of its environment, and checks its exit code and standard output. RunCheck
 * starts the process, waits up to 10 s for it to start and 60 s for it to end, and keeps stdout as
 * non-empty lines in a CheckRun. One test feeds a binary file, an empty file, a file of very long
 * lines and a path that does not exist. The other test passes no file at all.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kov::test {
namespace {

// exitCode stays -1 and finished stays false when the process never starts, so each test's
// ASSERT_TRUE(run.finished) stops before it reads the code.
struct CheckRun {
    int exitCode = -1;
    bool finished = false;
    QStringList lines;
};

// kov --check with no display at all: a check must not need one.
CheckRun RunCheck(const QStringList& files) {
    QProcess kov;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed, the check runs with no display at all, and no value from the calling
    // shell reaches it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KOV_HOME"})
        environment.remove(QLatin1String(name));
    kov.setProcessEnvironment(environment);
    // KOV_BIN_DIR must be a string-literal macro from the build; the adjacent literals join into
    // the binary's path.
    kov.start(QStringLiteral(KOV_BIN_DIR "/kov"), QStringList{QStringLiteral("--check")} + files);
    CheckRun run;
    if (!kov.waitForStarted(10000)) return run;
    run.finished = kov.waitForFinished(60000);
    // A run that is still going after 60 s is killed and reaped, and finished stays false so the
    // test fails.
    if (!run.finished) {
        kov.kill();
        kov.waitForFinished(5000);
    }
    run.exitCode = kov.exitCode();
    // SkipEmptyParts drops the empty piece after the final newline, so an empty output gives no
    // lines.
    run.lines = QString::fromUtf8(kov.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

TEST(KovCheck, HostileFilesEndWithOneLinePerFinding) {
    QTemporaryDir folder;
    auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray binary;
    // Each byte is (i*7919 + i/3) mod 256; for example, i=1 gives 7919 mod 256 = 239, so the file
    // is the same on every run.
    for (int i = 0; i < 200000; ++i) binary += char((i * 7919 + i / 3) % 256);
    const QString binaryFile = write("binary.prc", binary);
    const QString emptyFile = write("empty.prc", QByteArray());
    const QString longFile = write("long.prc", "lblspec=" + QByteArray(100000, 'a') + "\r\nprespec=" +
                                                   QByteArray(100000, '|') + "\r\ncmdspec=" +
                                                   QByteArray(100000, '=') + "\r\n");
    // none.prc is never written, so it must draw the "cannot be read" finding.
    const CheckRun run = RunCheck({binaryFile, emptyFile, longFile, folder.filePath(QStringLiteral("none.prc"))});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    const QRegularExpression form(QStringLiteral("^.+:[0-9]+: (error|warning): .+$"));
    // Every line must have the form path:line: error|warning: text, including the lines for the
    // binary and long files whose text is not pinned.
    for (const QString& line : run.lines) EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(run.lines.contains(emptyFile + QStringLiteral(":1: error: no button, label, text box, image "
                                                             "button or prespec= line: not a screen, kov "
                                                             "ends at once")));
    EXPECT_TRUE(run.lines.contains(folder.filePath(QStringLiteral("none.prc")) +
                                   QStringLiteral(":1: error: cannot be read")));
}

TEST(KovCheck, NoFileIsAUsageError) {
    // With nothing after --check, kov must end with 2 and not with the findings code 1.
    const CheckRun run = RunCheck({});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
}  // namespace kov::test
