#pragma once
// The one run of the SQLite shell every runner makes (the runtime's SQL runner, kovschema, the query
// files of kovquery and kovimport, kovprint, kovimport's conversions and reports): the script and
// the command script written, the script started and waited for, the output read back, the work
// files removed, all while the program folder's lock keeps the runs of that folder apart. The
// command scripts are POSIX shell lines (LF endings) run by /bin/sh, every path quoted so that a
// name reaches its program as one argument and runs nothing else.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/data/StatementScan.h"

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
// Writes the semaphore file once the line before it has ended.
QString SemaphoreLine(const QString& semaphore);

// Writes text to path, replacing it. False when it could not be written.
bool WriteFile(const QString& path, const QByteArray& bytes);

// What a run that did not finish leaves under the output file's name.
enum class OnFailure {
    Keep,    // the output as the shell left it; the caller decides
    Report,  // the output with a last line "SQL error: " + why, as the shell reports its own errors
    Remove,  // nothing: the output file is the caller's result and a half one must not stand
};

// One run. Relative names are taken in the current folder.
struct ShellRun {
    QString programFolder;  // its "XQLrun.lock" makes the runs of one folder take turns; "" = here
    QString shell;          // Locate's answer; empty makes an empty output
    QString dataSet;
    QString scriptFile;
    QByteArray script;
    QString commandScript;
    QString outputFile;
    QString semaphore;
    bool lineBuffered = false;
    // When given, the shell's error lines are marked for the callers' tests (MarkErrorLines with
    // linesBefore) in the output and its file.
    std::optional<statementscan::ShellText> sent;
    int linesBefore = 0;
    OnFailure onFailure = OnFailure::Keep;
    // When named, the output (as marked) is copied there, through copyForm when given.
    QString resultCopy;
    std::function<QByteArray(const QByteArray&)> copyForm;
    // Removed once the output is read (the semaphore always is).
    QStringList workFiles;
};

// How the run ended.
struct ShellOutcome {
    bool written = false;    // the script and the command script were written
    bool started = false;    // and the command script started
    // The shell ran to its end: exit status 0, or 1 after errors it reported in its output. A shell
    // (or command script) killed by a signal, or one that ended with any other status, did not.
    bool finished = false;
    int exitStatus = -1;     // the shell's, when it ended by itself
    int signal = 0;          // the signal that ended the shell or its command script
    QString failure;         // why it did not finish, a sentence for messages; empty when it did
    QByteArray output;       // as read (marked and with the failure line when asked); empty when unread
    bool outputRead = false;
    QStringList errorLines;  // the output's lines that report a failing or unfinished statement
};

// Runs the shell once. whileRunning runs after the start, before the wait (work done meanwhile,
// events); the lock is held from writing the script until the work files are gone. A semaphore
// left from a cut-off run is removed first, so it cannot stand for this one.
ShellOutcome RunShell(const ShellRun& run, const std::function<void()>& whileRunning = {});

// Under the same lock: removes the files and every "x*.sem" in the semaphore folders.
void RemoveWorkFiles(const QString& programFolder, const QStringList& files, const QStringList& semaphoreFolders);

}  // namespace kov::shellscript
