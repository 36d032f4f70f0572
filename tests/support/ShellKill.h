#pragma once
// Killing the real sqlite3 shell a run under test has started, as the kernel's out-of-memory killer
// or a user would: found among the descendants of a process by its executable, in /proc.

#include <QtGlobal>
#include <functional>

namespace kov::test {

// Waits (polling, at most timeoutMs) until a process running the installed sqlite3 descends from
// ancestor and ready() holds, then kills it with SIGKILL. The killed process's id, or -1 when none
// came in time.
qint64 KillShellWhenSeen(qint64 ancestor, const std::function<bool()>& ready = {}, int timeoutMs = 60000);

// Waits (at most timeoutMs) until such a shell is there; its id, or -1.
qint64 WaitForShell(qint64 ancestor, int timeoutMs = 60000);

// Waits (at most timeoutMs) until the process pid has ended; false when it still runs.
bool WaitUntilEnded(qint64 pid, int timeoutMs = 60000);

}  // namespace kov::test
