/*
 * Identifies processes on Linux through /proc by id plus start time, lists every descendant of a
 * process and ends a whole tree. StatFields parses /proc/<id>/stat, and StartTime and Descendants
 * build on it. EndTree snapshots the tree with each start time, sends TERM, polls and then sends
 * KILL. Pairing an id with its start time keeps a signal from reaching a process that took over a
 * reused id.
 */
#include "core/platform/ProcessTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>
#include <csignal>

namespace kov::process {

namespace {

// The fields of /proc/<id>/stat after the command name (which may hold blanks and parentheses):
// [0] state, [1] parent id, ... [19] start time.
QList<QByteArray> StatFields(qint64 id) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(id));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll();
    // The last ')' closes the command name even when the name itself holds ')'. mid(close + 2)
    // skips ") " so the state letter lands at index 0. A missing or unreadable file gives an empty
    // list.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) return {};
    return text.mid(close + 2).split(' ');
}

}  // namespace

quint64 StartTime(qint64 id) {
    if (id <= 0) return 0;
    const QList<QByteArray> fields = StatFields(id);
    // Zombie (Z) and dead (X) entries count as not running, and fewer than 20 fields means a short
    // or failed read.
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return 0;
    return fields[19].toULongLong();
}

QList<qint64> Descendants(qint64 id) {
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok) continue;
        const QList<QByteArray> fields = StatFields(pid);
        // One pass over /proc builds a parent-to-children map, and entries that vanish mid-scan
        // have no fields and are dropped.
        if (fields.size() > 1) children[fields[1].toLongLong()] << pid;
    }
    QList<qint64> found;
    QList<qint64> next{id};
    // The walk is breadth-first, so children come before grandchildren, and the contains check
    // keeps an id from being listed twice.
    while (!next.isEmpty()) {
        const qint64 parent = next.takeFirst();
        for (qint64 child : children.value(parent)) {
            if (found.contains(child) || child == id) continue;
            found << child;
            next << child;
        }
    }
    return found;
}

bool EndTree(qint64 id, int graceMs) {
    if (StartTime(id) == 0) return false;
    // Each process with the start time it had when seen, so an id reused meanwhile is left alone.
    QList<QPair<qint64, quint64>> tree{{id, StartTime(id)}};
    for (qint64 child : Descendants(id)) tree.append({child, StartTime(child)});
    for (const auto& [pid, start] : tree)
        if (start != 0) ::kill(pid_t(pid), SIGTERM);
    const auto alive = [&tree] {
        QList<qint64> left;
        for (const auto& [pid, start] : tree)
            if (start != 0 && StartTime(pid) == start) left << pid;
        return left;
    };
    QElapsedTimer clock;
    clock.start();
    while (!alive().isEmpty() && clock.elapsed() < graceMs) QThread::msleep(20);
    for (qint64 pid : alive()) ::kill(pid_t(pid), SIGKILL);
    // True once the signals are sent, whether or not every process has gone.
    return true;
}

}  // namespace kov::process
