#pragma once
// Reads a script the way the SQLite shell does, to tell whether it ends inside an unfinished
// statement. The runner's ".quit" line is then swallowed into that statement, and the shell's
// complaint about it is really about the missing end of the statement.

#include <QString>

namespace kov::statementscan {

// True when text ends a statement: a ";" outside strings and comments, and for CREATE TRIGGER
// the ";" after its END.
bool IsComplete(const QString& text);

struct ScriptShape {
    // The script ends inside a statement.
    bool unfinished = false;
    // Some run of the shell (the statements it gathers from whole lines until one ends) holds more
    // than one statement: rows of one and the error of the next come out of the same run.
    bool severalStatementsInOneRun = false;
};

// Reads the lines of script as the shell reads them (dot-commands at the start of a line between
// statements).
ScriptShape AnalyseScript(const QString& script);
inline bool EndsInsideStatement(const QString& script) {
    return AnalyseScript(script).unfinished;
}

}  // namespace kov::statementscan
