#pragma once
// Reads a script the way the SQLite shell does, to tell whether it ends inside an unfinished
// statement. The runner's ".quit" line is then swallowed into that statement, and the shell's
// complaint about it is really about the missing end of the statement.

#include <QString>

namespace kov::statementscan {

// True when text ends a statement: a ";" outside strings and comments, and for CREATE TRIGGER
// the ";" after its END.
bool IsComplete(const QString& text);

// True when the lines of script, read as the shell reads them (dot-commands at the start of a
// line between statements), leave a statement without its end.
bool EndsInsideStatement(const QString& script);

}  // namespace kov::statementscan
