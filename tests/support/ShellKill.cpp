#include "tests/support/ShellKill.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QThread>

namespace kov::test {

namespace {

// The parent of pid from /proc/pid/stat ("pid (name) state ppid ..."), or 0.
qint64 ParentOf(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

qint64 FindShell(qint64 ancestor) {
    static const QString shell =
        QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sqlite3"))).canonicalFilePath();
    if (shell.isEmpty()) return -1;
    QHash<qint64, qint64> parents;
    QList<qint64> shells;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        parents.insert(pid, ParentOf(entry));
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).canonicalFilePath() == shell) shells << pid;
    }
    for (const qint64 pid : shells) {
        for (qint64 up = parents.value(pid); up > 1; up = parents.value(up)) {
            if (up == ancestor) return pid;
        }
    }
    return -1;
}

}  // namespace

qint64 WaitForShell(qint64 ancestor, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qint64 pid = FindShell(ancestor);
        if (pid > 0 || deadline.hasExpired()) return pid;
        QThread::msleep(2);
    }
}

qint64 KillShellWhenSeen(qint64 ancestor, const std::function<bool()>& ready, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // Ready first, then the shell: a shell seen before the run was ready may be an earlier run's,
    // gone by the time it is killed, while the one meant goes on.
    for (;;) {
        if (!ready || ready()) {
            const qint64 pid = FindShell(ancestor);
            if (pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0) return pid;
        }
        if (deadline.hasExpired()) return -1;
        QThread::msleep(2);
    }
}

bool WaitUntilEnded(qint64 pid, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // A child of ours that ended stays a zombie until reaped: its state is "Z".
    while (::kill(pid_t(pid), 0) == 0) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            const qsizetype close = line.lastIndexOf(')');
            if (close >= 0 && line.mid(close + 2, 1) == "Z") return true;
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

}  // namespace kov::test
