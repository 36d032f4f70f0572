#include "core/data/StatementScan.h"

#include <QStringList>

namespace kov::statementscan {

namespace {

enum Token { kSemi, kSpace, kOther, kExplain, kCreate, kTemp, kTrigger, kEnd };

struct Scan {
    bool complete = false;
    bool dark = false;          // a token other than blanks and comments
    bool unterminated = false;  // inside a string or a block comment at the end
    bool inComment = false;     // that is, inside a block comment
    int statements = 0;         // statements ended, and one more for a started one at the end
};

bool IsIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

Token Keyword(const QString& word) {
    const QString w = word.toLower();
    if (w == QLatin1String("create")) return kCreate;
    if (w == QLatin1String("trigger")) return kTrigger;
    if (w == QLatin1String("temp") || w == QLatin1String("temporary")) return kTemp;
    if (w == QLatin1String("end")) return kEnd;
    if (w == QLatin1String("explain")) return kExplain;
    return kOther;
}

Scan ScanText(const QString& text) {
    // State machine of statement ends; state 1 is "just after a complete statement".
    static const int transitions[8][8] = {
        /*            SEMI SPACE OTHER EXPLAIN CREATE TEMP TRIGGER END */
        /* invalid */ {1, 0, 2, 3, 4, 2, 2, 2},
        /* start   */ {1, 1, 2, 3, 4, 2, 2, 2},
        /* normal  */ {1, 2, 2, 2, 2, 2, 2, 2},
        /* explain */ {1, 3, 3, 2, 4, 2, 2, 2},
        /* create  */ {1, 4, 2, 2, 2, 4, 5, 2},
        /* trigger */ {6, 5, 5, 5, 5, 5, 5, 5},
        /* semi    */ {6, 6, 5, 5, 5, 5, 5, 7},
        /* end     */ {1, 7, 5, 5, 5, 5, 5, 5},
    };
    Scan scan;
    int state = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        Token token = kOther;
        if (c == QLatin1Char(';')) {
            token = kSemi;
            ++i;
        } else if (c.isSpace()) {
            token = kSpace;
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            token = kSpace;
            while (i < n && text[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            token = kSpace;
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0) {
                scan.unterminated = true;
                scan.inComment = true;
                if (state > 1) ++scan.statements;
                return scan;
            }
            i = close + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const QChar closing = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype close = text.indexOf(closing, i + 1);
            scan.dark = true;
            if (close < 0) {
                scan.unterminated = true;
                ++scan.statements;
                return scan;
            }
            i = close + 1;  // a doubled quote is two strings in a row: the same for this purpose
        } else if (IsIdentifierChar(c)) {
            const qsizetype start = i;
            while (i < n && IsIdentifierChar(text[i])) ++i;
            token = Keyword(text.mid(start, i - start));
        } else {
            ++i;
        }
        if (token != kSpace) scan.dark = true;
        const int next = transitions[state][token];
        if (next == 1 && state > 1) ++scan.statements;
        state = next;
    }
    scan.complete = state == 1;
    if (state > 1) ++scan.statements;
    return scan;
}

}  // namespace

bool IsComplete(const QString& text) {
    return ScanText(text).complete;
}

ScriptShape AnalyseScript(const QString& script) {
    ScriptShape shape;
    QString pending;
    qsizetype offset = 0;
    int lineNumber = 0;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const qsizetype lineStart = offset;
        offset += line.size() + 1;
        ++lineNumber;
        if (pending.isEmpty()) {
            const Scan alone = ScanText(line);
            if (!alone.dark && !alone.unterminated) continue;
            if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('#'))) continue;
            shape.lastStatementOffset = lineStart;
            shape.lastStatementLine = lineNumber;
        }
        pending += line + QLatin1Char('\n');
        const Scan run = ScanText(pending);
        if (run.complete) {
            if (run.statements > 1) shape.severalStatementsInOneRun = true;
            pending.clear();
        }
    }
    const Scan rest = ScanText(pending);
    shape.unfinished = rest.dark;
    shape.openQuote = rest.dark && rest.unterminated && !rest.inComment;
    shape.openComment = rest.dark && rest.inComment;
    // The shell runs what is left at the end together with whatever follows it.
    if (rest.dark && rest.statements > 1) shape.severalStatementsInOneRun = true;
    return shape;
}

ShellText CloseLastStatement(const QString& sql) {
    ShellText closed{sql, AnalyseScript(sql)};
    const ScriptShape& shape = closed.shape;
    if (!shape.unfinished) return closed;
    closed.lastStatementLine = shape.lastStatementLine;
    closed.stillOpen = !shape.openComment;
    if (shape.openComment) {
        // The shell would run the statement before the open comment; it gets only what comes before.
        closed.text = sql.left(shape.lastStatementOffset);
        return closed;
    }
    QString trimmed = sql;
    while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
    const QString lastLine = trimmed.mid(trimmed.lastIndexOf(QLatin1Char('\n')) + 1);
    if (shape.openQuote || trimmed.endsWith(QLatin1Char(';')) || lastLine.startsWith(QLatin1Char('.')))
        return closed;
    // On a line of its own: a "--" comment at the end cannot take it in.
    closed.text = sql + QLatin1String("\r\n;");
    closed.closed = true;
    closed.stillOpen = AnalyseScript(closed.text).unfinished;  // a trigger still wants its END
    return closed;
}

}  // namespace kov::statementscan
