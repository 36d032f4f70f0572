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
    // The unfinished statement at the end is inside a string, or inside a /* comment.
    bool openQuote = false;
    bool openComment = false;
    // Where the last statement starts: offset in the script and line number (from 1).
    qsizetype lastStatementOffset = 0;
    int lastStatementLine = 0;
};

// Reads the lines of script as the shell reads them (dot-commands at the start of a line between
// statements).
ScriptShape AnalyseScript(const QString& script);
inline bool EndsInsideStatement(const QString& script) {
    return AnalyseScript(script).unfinished;
}

// SQL text as the shell gets it. A last statement that only lacks its closing ";" (outside strings
// and comments, its last line not a dot-command) gets one, so that whatever follows the text (the
// runner's ".quit", the end of input) stays apart from it. A last statement that ends inside a
// /* comment is left out: the shell would run it as though the comment were closed.
struct ShellText {
    QString text;
    ScriptShape shape;           // of the text as given
    bool closed = false;         // a ";" was added
    bool stillOpen = false;      // the text as sent still ends inside a statement (it takes in what follows)
    int lastStatementLine = 0;   // line (from 1) where the unfinished last statement starts, else 0
    bool LeftOut() const { return shape.openComment; }
};
ShellText CloseLastStatement(const QString& sql);

}  // namespace kov::statementscan
