/*
 * Gives tests whole-file byte I/O and a way to run the suite's programs as child processes. The
 * writer makes the parent folder first, and the reader returns a fixed marker for a file it cannot
 * read. LeftoverFiles lists plain files under root/prog and root/work, skipping XQLrun.lock.
 * StartSuiteProgram and FinishSuiteProgram must be called in that order on the same QProcess;
 * RunSuiteProgram simply chains them.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kov::test {

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE returns only from this void helper: the failure is recorded, but the calling
    // test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    // "<missing>" differs from an empty QByteArray, so a file that is absent is never taken for an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList LeftoverFiles(const QString& root) {
    QStringList left;
    // QDir::Files lists only plain files directly inside each folder; subfolders and their
    // contents are not reported.
    for (const char* sub : {"prog", "work"}) {
        for (const QString& f : QDir(QDir(root).filePath(QLatin1String(sub))).entryList(QDir::Files))
            if (f != QLatin1String("XQLrun.lock")) left << f;
    }
    return left;
}

bool StartSuiteProgram(QProcess& process, const QString& program, const QStringList& arguments, const QString& home,
                       const QString& work, const QList<QPair<QString, QString>>& extra) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOV_HOME"), home);
    env.insert(QStringLiteral("KOV_BATCH"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The extra pairs go in last, so they can override KOV_HOME, KOV_BATCH or QT_QPA_PLATFORM.
    for (const auto& [name, value] : extra) env.insert(name, value);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work);
    process.start(QStringLiteral(KOV_BIN_DIR "/") + program, arguments);
    return process.waitForStarted();
}

int FinishSuiteProgram(QProcess& process, const QString& program, QString* errors, int timeoutMs) {
    const bool ended = process.waitForFinished(timeoutMs);
    EXPECT_TRUE(ended) << program.toStdString() << " did not end in time";
    // After a timeout the process is killed and waited for, so its standard error can be read and
    // the QProcess is not destroyed while it still runs.
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    if (errors) *errors = QString::fromUtf8(process.readAllStandardError());
    // Gives -1 both for a timeout and for a crash (a non-normal exit status); otherwise it gives
    // the program's own exit code.
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int RunSuiteProgram(const QString& program, const QStringList& arguments, const QString& home,
                    const QString& work, QString* errors, int timeoutMs,
                    const QList<QPair<QString, QString>>& extra) {
    QProcess process;
    StartSuiteProgram(process, program, arguments, home, work, extra);
    return FinishSuiteProgram(process, program, errors, timeoutMs);
}

}  // namespace kov::test
