#include "core/data/ShellScript.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>

#include "core/data/SqliteShell.h"
#include "core/runtime/Trace.h"

extern char** environ;

namespace kov::shellscript {

QString Quote(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ShellLine(const QString& shell, const QString& dataSet, const QString& scriptFile,
                  const QString& outputFile, bool lineBuffered) {
    if (shell.isEmpty()) return QLatin1String(": >") + Quote(outputFile) + QLatin1Char('\n');
    // A name starting with "-" would be read as an option of the shell.
    const QString dataSetArgument =
        dataSet.startsWith(QLatin1Char('-')) ? QLatin1String("./") + dataSet : dataSet;
    QString line;
    const QString buffering = lineBuffered ? sqliteshell::LineBufferingTool() : QString();
    if (!buffering.isEmpty()) line = Quote(buffering) + QLatin1String(" -oL ");
    line += Quote(shell) + QLatin1Char(' ') + Quote(dataSetArgument) + QLatin1String(" <") +
            Quote(scriptFile) + QLatin1String(" >") + Quote(outputFile) + QLatin1String(" 2>&1\n");
    return line;
}

QString SemaphoreLine(const QString& semaphore) {
    return QLatin1String("echo ") + Quote(semaphore) + QLatin1String(" >") + Quote(semaphore) +
           QLatin1Char('\n');
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

qint64 StartScript(const QString& commandScript) {
    const QByteArray script = QFile::encodeName(commandScript);
    char shellName[] = "sh";
    char* argv[] = {shellName, const_cast<char*>(script.constData()), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

static bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

// For a child that cannot be waited on: poll, 1 ms growing to 50 ms, while the child lives.
static bool PollForSemaphore(qint64 pid, const QString& semaphore) {
    int interval = 1;
    while (!Exists(semaphore)) {
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return Exists(semaphore);
        QThread::msleep(ulong(interval));
        interval = qMin(interval * 2, 50);
    }
    return true;
}

bool WaitForSemaphore(qint64 pid, const QString& semaphore) {
    if (pid <= 0) return Exists(semaphore);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_t(pid), &status, 0);
        if (done == pid_t(pid)) return Exists(semaphore);
        if (done < 0 && errno == EINTR) continue;
        return PollForSemaphore(pid, semaphore);  // reaped elsewhere (SIGCHLD ignored...)
    }
}

std::optional<QByteArray> RunShell(const ShellRun& run) {
    WriteFile(run.scriptFile, run.script);
    QFile::remove(run.semaphore);
    const QString commandScript =
        ShellLine(run.shell, run.dataSet, run.scriptFile, run.outputFile, run.lineBuffered) +
        SemaphoreLine(run.semaphore) + QLatin1String("\n\n");
    WriteFile(run.commandScript, commandScript.toUtf8());

    const qint64 pid = StartScript(run.commandScript);
    if (!WaitForSemaphore(pid, run.semaphore))
        KOV_TRACE(QStringLiteral("sql: the command script ended without its semaphore"));

    QFile output(run.outputFile);
    if (!output.open(QIODevice::ReadOnly)) return std::nullopt;
    return output.readAll();
}

}  // namespace kov::shellscript
