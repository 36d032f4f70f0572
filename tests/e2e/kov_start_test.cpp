/*
 * Starts the built kov binary in batch mode on the offscreen platform, inside a temporary folder
 * that is both its working folder and its TMPDIR. The tests check its exit code and standard error
 * for three cases: the "?" about box, the demo run with no arguments, and a process file that does
 * not exist. RunKov builds the environment, waits up to 10 s for the start and 60 s for the end,
 * and kills a process that hangs.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace kov::test {
namespace {

struct KovRun {
    int exitCode = -1;
    bool finished = false;
    QString errors;
};

// Runs build/bin/kov in batch mode from a folder of its own.
KovRun RunKov(const QStringList& arguments) {
    // The folder is removed when RunKov returns, after kov has ended, so files kov leaves there do
    // not outlive the test.
    QTemporaryDir folder;
    QProcess kov;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOV_BATCH"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    environment.remove(QStringLiteral("KOV_HOME"));
    // KOV_HOME and KOV_ANSWERS are removed so values from the calling shell cannot change the run.
    environment.remove(QStringLiteral("KOV_ANSWERS"));
    kov.setProcessEnvironment(environment);
    kov.setWorkingDirectory(folder.path());
    kov.start(QStringLiteral(KOV_BIN_DIR "/kov"), arguments);
    KovRun run;
    if (!kov.waitForStarted(10000)) return run;
    run.finished = kov.waitForFinished(60000);
    if (!run.finished) {
        kov.kill();
        kov.waitForFinished(5000);
    }
    run.exitCode = kov.exitCode();
    // Only standard error is kept; kov's reports are looked for there by their "kov: " prefixes.
    run.errors = QString::fromUtf8(kov.readAllStandardError());
    return run;
}

TEST(KovStart, QuestionMarkReportsTheAboutBox) {
    const KovRun run = RunKov({QStringLiteral("?")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    // The title and the module name must be separated by exactly 29 blanks.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("kov: about: About KOV: ") +
                                    QString(29, QLatin1Char(' ')) +
                                    QStringLiteral("KOV Runtime Module Pre-Release V")))
        << run.errors.toStdString();
}

TEST(KovStart, DemoRunsAndEndsInBatchMode) {
    const KovRun run = RunKov({});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(KovStart, MissingProcessFileIsReportedAndEnds) {
    const KovRun run = RunKov({QStringLiteral("no-such-process.prc")});
    ASSERT_TRUE(run.finished);
    // Any non-zero code passes; only the message prefix and the file name are pinned.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("kov: message: kov: ")) &&
                run.errors.contains(QStringLiteral("no-such-process.prc")))
        << run.errors.toStdString();
}

}  // namespace
}  // namespace kov::test
