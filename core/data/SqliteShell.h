#pragma once
// The SQLite command-line shell as the suite uses it: where it is found and how its error lines
// are made into the lines callers test for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/data/StatementScan.h"

namespace kov::sqliteshell {

// A shell shipped in the program folder wins ("sqlite3", then each of extraNames), else "sqlite3"
// on PATH. Empty when there is none.
QString Locate(const QString& programFolder, const QStringList& extraNames = {QStringLiteral("sqlite.exe")});
// The same over several folders in order, the first shipped shell winning.
QString Locate(const QStringList& folders, const QStringList& extraNames);

// The shell's standard output is fully buffered when it goes to a file while its errors are not,
// so an error could land before rows printed earlier in the same run. Line buffering through
// stdbuf keeps them in order. Empty when stdbuf is not installed.
QString LineBufferingTool();

// The installed shell writes "Parse error near line N: ...", "Runtime error near line N: ..." and
// "Error: unable to open database ..." where callers look for "SQL error" (and "incomplete SQL"
// for an unfinished statement). Those lines get a prefix; the shell's own text is kept whole.
// Other bytes are left untouched. sent: the text the shell ran, linesBefore: the script lines in
// front of it. When its last statement was unfinished, the shell's complaint about it is marked
// "incomplete SQL" too; a statement left out for ending inside a comment gets a line of its own.
QByteArray MarkErrorLines(const QByteArray& output, const statementscan::ShellText& sent = {},
                          int linesBefore = 0);

}  // namespace kov::sqliteshell
