#pragma once
// The command scripts the runners write and start: POSIX shell lines (LF endings) run by /bin/sh,
// every path quoted so that a name reaches its program as one argument and runs nothing else.

#include <QByteArray>
#include <QString>
#include <optional>

namespace kov::shellscript {

// One argument for /bin/sh: 'text' with each ' written as '\''.
QString Quote(const QString& text);

// Runs the shell on the data set, the script on its standard input and its output (errors
// included) into outputFile. An empty shell makes an empty output file.
// The shell writes its rows out between the runs it makes of whole input lines, so its errors keep
// their place among them; lineBuffered keeps that order also where one run holds several statements
// (at the price of one more program start).
QString ShellLine(const QString& shell, const QString& dataSet, const QString& scriptFile,
                  const QString& outputFile, bool lineBuffered);
// Writes the semaphore file once the line before it has ended, whatever its exit status.
QString SemaphoreLine(const QString& semaphore);

// Writes text to path, replacing it. False when it could not be written.
bool WriteFile(const QString& path, const QByteArray& bytes);

// Starts /bin/sh on the command script in the current folder without waiting.
// Returns the process id, or -1 when it could not start.
qint64 StartScript(const QString& commandScript);

// Waits for the started script: the semaphore normally appears as the script ends. Returns true
// when the semaphore came; false when the script ended (killed, or unable to run) without it.
// When the child cannot be waited on, polls the semaphore with a short growing interval.
bool WaitForSemaphore(qint64 pid, const QString& semaphore);

// One run of the shell as every runner makes it: the script and the command script (the shell line,
// then the semaphore line) written, the script started and waited for, its output read back.
struct ShellRun {
    QString shell;  // Locate's answer; empty makes an empty output
    QString dataSet;
    QString scriptFile;
    QByteArray script;
    QString commandScript;
    QString outputFile;
    QString semaphore;
    bool lineBuffered = false;
};
// The output file's bytes; nullopt when it could not be read. A semaphore left from a cut-off run is
// removed first, so it cannot stand for this one; this run's is left for the caller.
std::optional<QByteArray> RunShell(const ShellRun& run);

}  // namespace kov::shellscript
