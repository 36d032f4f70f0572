#pragma once
// Processes by id: the programs remote commands start and end. Linux /proc; Qt Core only.

#include <QList>
#include <QtGlobal>

namespace kov::process {

// The process's start time in clock ticks since boot, 0 when no such process runs (a zombie runs no
// more). Together with the id it names one process, whatever later takes the id over.
quint64 StartTime(qint64 id);
// The ids of every process below id (children, their children...), nearest first.
QList<qint64> Descendants(qint64 id);
// Ends id and everything below it: TERM to all, up to graceMs for them to end, then KILL to what is
// left. False when id no longer ran.
bool EndTree(qint64 id, int graceMs);

}  // namespace kov::process
