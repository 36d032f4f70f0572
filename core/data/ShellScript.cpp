#include "core/data/ShellScript.h"

#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>

#include "core/data/SqlText.h"
#include "core/data/SqliteShell.h"
#include "core/data/WorkFiles.h"
#include "core/runtime/Trace.h"

extern char** environ;

namespace kov::shellscript {

namespace {

// Held by a run from writing the script to removing its work files; never deleted. Only this file
// takes it.
const QString kLock = QStringLiteral("XQLrun.lock");

QString LockPath(const QString& programFolder) {
    return programFolder.isEmpty() ? kLock : QDir(programFolder).filePath(kLock);
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

// /bin/sh -e on the command script: a shell line that fails ends the script with the shell's own
// status (128 + the signal for a shell killed by one) instead of going on to the semaphore line,
// so the status tells a shell that ran to its end from one that did not.
qint64 StartScript(const QString& commandScript) {
    const QByteArray script = QFile::encodeName(commandScript);
    char shellName[] = "sh";
    char stopOnFailure[] = "-e";
    char* argv[] = {shellName, stopOnFailure, const_cast<char*>(script.constData()), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

QString SignalText(int signal) {
    const char* name = ::strsignal(signal);
    return name ? QStringLiteral("signal %1 (%2)").arg(signal).arg(QString::fromLocal8Bit(name))
                : QStringLiteral("signal %1").arg(signal);
}

// The end as the command script's wait status tells it.
void ReadStatus(int status, ShellOutcome& outcome) {
    if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
        outcome.failure = QStringLiteral("the command script of the SQLite shell was killed by %1 before the shell "
                                         "finished")
                              .arg(SignalText(outcome.signal));
        return;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0 || code == 1) {  // 1: statements failed, which the shell says in its output
        outcome.exitStatus = code;
        outcome.finished = true;
    } else if (code > 128 && code < 128 + 65) {
        outcome.signal = code - 128;
        outcome.failure =
            QStringLiteral("the SQLite shell was killed by %1 before it finished").arg(SignalText(outcome.signal));
    } else if (code == 126 || code == 127) {
        outcome.failure = QStringLiteral("the SQLite shell could not be started");
    } else {
        outcome.exitStatus = code;
        outcome.failure = QStringLiteral("the SQLite shell ended with status %1").arg(code);
    }
}

// For a child that cannot be waited on (reaped elsewhere: SIGCHLD ignored...): poll the semaphore,
// 1 ms growing to 50 ms, while the child lives. Only the semaphore tells then, and a script that
// stopped at a failing shell line leaves none.
bool PollForSemaphore(qint64 pid, const QString& semaphore) {
    int interval = 1;
    while (!Exists(semaphore)) {
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return Exists(semaphore);
        QThread::msleep(ulong(interval));
        interval = qMin(interval * 2, 50);
    }
    return true;
}

void Wait(qint64 pid, const QString& semaphore, ShellOutcome& outcome) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_t(pid), &status, 0);
        if (done == pid_t(pid)) return ReadStatus(status, outcome);
        if (done < 0 && errno == EINTR) continue;
        outcome.finished = PollForSemaphore(pid, semaphore);
        if (!outcome.finished) outcome.failure = QStringLiteral("the SQLite shell ended without its semaphore");
        return;
    }
}

// A command-script shell that sees its child killed says so ("Killed", "Terminated"...) on its
// standard error, which the shell line sends into the output: not the SQLite shell's words.
void DropJobNotice(QByteArray& output, int signal) {
    const char* name = ::strsignal(signal);
    if (!name) return;
    for (const QByteArray& notice :
         {QByteArray(name) + " (core dumped)\n", QByteArray(name) + "\n"}) {
        if (output.endsWith(notice)) {
            output.chop(notice.size());
            return;
        }
    }
}

QStringList ErrorLines(const QByteArray& output) {
    QStringList lines;
    const QByteArray lower = output.toLower();
    if (!lower.contains("sql error") && !lower.contains("incomplete sql")) return lines;
    for (const QByteArray& line : output.split('\n')) {
        const QString text = workfiles::DecodeText(line).trimmed();
        if (sqltext::IsErrorLine(text)) lines << text;
    }
    return lines;
}

}  // namespace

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

ShellOutcome RunShell(const ShellRun& run, const std::function<void()>& whileRunning) {
    const workfiles::FolderLock lock(LockPath(run.programFolder));
    ShellOutcome outcome;
    QFile::remove(run.semaphore);
    const QString commandScript =
        ShellLine(run.shell, run.dataSet, run.scriptFile, run.outputFile, run.lineBuffered) +
        SemaphoreLine(run.semaphore) + QLatin1String("\n\n");
    if (!WriteFile(run.scriptFile, run.script)) {
        outcome.failure = QStringLiteral("the script %1 cannot be written").arg(run.scriptFile);
    } else if (!WriteFile(run.commandScript, commandScript.toUtf8())) {
        outcome.failure = QStringLiteral("the command script %1 cannot be written").arg(run.commandScript);
    } else {
        outcome.written = true;
        const qint64 pid = StartScript(run.commandScript);
        outcome.started = pid > 0;
        if (!outcome.started) {
            outcome.failure = QStringLiteral("the command script %1 cannot be started").arg(run.commandScript);
        } else {
            if (whileRunning) whileRunning();
            Wait(pid, run.semaphore, outcome);
        }
    }
    if (!outcome.finished) KOV_TRACE(QLatin1String("sql: ") + outcome.failure);

    bool changed = false;
    if (outcome.started) {
        QFile output(run.outputFile);
        outcome.outputRead = output.open(QIODevice::ReadOnly);
        if (outcome.outputRead) outcome.output = output.readAll();
        if (outcome.signal > 0 && outcome.outputRead) {
            const qsizetype size = outcome.output.size();
            DropJobNotice(outcome.output, outcome.signal);
            if (outcome.output.size() != size) changed = true;
        }
    }
    if (run.sent && outcome.outputRead) {
        const QByteArray marked = sqliteshell::MarkErrorLines(outcome.output, *run.sent, run.linesBefore);
        changed = changed || marked.size() != outcome.output.size();
        outcome.output = marked;
    }
    if (!outcome.finished && run.onFailure == OnFailure::Report) {
        if (!outcome.output.isEmpty() && !outcome.output.endsWith('\n')) outcome.output += '\n';
        outcome.output += "SQL error: " + outcome.failure.toUtf8() + '\n';
        changed = true;
    }
    if (!outcome.finished && run.onFailure == OnFailure::Remove) {
        QFile::remove(run.outputFile);
    } else if (changed) {
        WriteFile(run.outputFile, outcome.output);
    }
    if (!run.resultCopy.isEmpty() && (outcome.outputRead || changed))
        WriteFile(run.resultCopy, run.copyForm ? run.copyForm(outcome.output) : outcome.output);
    outcome.errorLines = ErrorLines(outcome.output);

    QFile::remove(run.semaphore);
    for (const QString& file : run.workFiles) QFile::remove(file);
    return outcome;
}

void RemoveWorkFiles(const QString& programFolder, const QStringList& files, const QStringList& semaphoreFolders) {
    const workfiles::FolderLock lock(LockPath(programFolder));
    for (const QString& file : files) QFile::remove(file);
    for (const QString& folder : semaphoreFolders) {
        const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        for (const QString& name : dir.entryList({QStringLiteral("x*.sem")}, QDir::Files)) QFile::remove(dir.filePath(name));
    }
}

}  // namespace kov::shellscript
