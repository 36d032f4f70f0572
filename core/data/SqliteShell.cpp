/*
 * Finds the SQLite shell program and rewrites its error lines so callers can spot them. Locate
 * tries fixed names in each given folder before the search path. MarkErrorLines splits the shell's
 * output into lines and picks out those that IsStatementError accepts. It prefixes each with "SQL
 * error: ", adding "incomplete SQL: " when the ShellText passed in and ErrorLineNumber show that
 * the last statement was unfinished.
 */
#include "core/data/SqliteShell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kov::sqliteshell {

QString Locate(const QString& programFolder, const QStringList& extraNames) {
    return Locate(QStringList{programFolder}, extraNames);
}

// Folders are tried in order, and inside each folder "sqlite3" comes before every extra name, so
// an extra name in an earlier folder beats "sqlite3" in a later one.
QString Locate(const QStringList& folders, const QStringList& extraNames) {
    QStringList names{QStringLiteral("sqlite3")};
    names += extraNames;
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QFileInfo info(QDir(folder).filePath(name));
            if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
        }
    }
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

QString LineBufferingTool() {
    // The static is filled on the first call only, so a stdbuf installed later in the process is
    // not seen.
    static const QString tool = QStandardPaths::findExecutable(QStringLiteral("stdbuf"));
    return tool;
}

static bool StartsWith(const QByteArray& line, const char* prefix) {
    return line.startsWith(prefix);
}

// "<word> error near line <digits>: " as the shell writes it; older shells wrote
// "Error: near line N: " and "Error: incomplete SQL: ".
static bool IsStatementError(const QByteArray& line) {
    if (StartsWith(line, "Error: incomplete SQL: ") || StartsWith(line, "Error: unable to open database "))
        return true;
    qsizetype at = -1;
    if (StartsWith(line, "Parse error near line "))
        at = 22;
    else if (StartsWith(line, "Runtime error near line "))
        at = 24;
    else if (StartsWith(line, "Error: near line "))
        at = 17;
    if (at < 0) return false;
    const qsizetype start = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    return at > start && at < line.size() && line[at] == ':';
}

// The line number of a "... near line N: ..." error line, or 0.
static int ErrorLineNumber(const QByteArray& line) {
    const qsizetype near = line.indexOf("near line ");
    if (near < 0) return 0;
    qsizetype at = near + 10;
    int number = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && number < 100000000)
        number = number * 10 + (line[at++] - '0');
    return number;
}

QByteArray MarkErrorLines(const QByteArray& output, const statementscan::ShellText& sent, int linesBefore) {
    QByteArray marked = output;
    if (sent.LeftOut()) {
        if (!marked.isEmpty() && !marked.endsWith('\n')) marked += '\n';
        marked += "SQL error: incomplete SQL: Parse error near line " +
                  QByteArray::number(sent.lastStatementLine + linesBefore) + ": unfinished /* comment\n";
    }
    // A cheap test that skips the split when no error wording appears. The added line starts with
    // "SQL error: ", which IsStatementError rejects, so it goes through the loop without a second
    // prefix.
    if (!marked.contains(" error near line ") && !marked.contains("Error: ")) return marked;
    QList<QByteArray> lines;
    qsizetype lastError = -1;
    for (qsizetype pos = 0; pos < marked.size();) {
        qsizetype end = marked.indexOf('\n', pos);
        // Each piece keeps its "\n", so joining the pieces again rebuilds the output byte for
        // byte.
        end = end < 0 ? marked.size() : end + 1;
        lines.append(marked.mid(pos, end - pos));
        if (IsStatementError(lines.last())) lastError = lines.size() - 1;
        pos = end;
    }
    if (lastError < 0) return marked;
    // The last statement was unfinished when the shell's last complaint is about it: the end of input
    // (or the ".quit" after it) taken in, or the parser still wanting more at the ";" added to close it.
    const QByteArray& last = lines[lastError];
    const bool lastIsIncomplete =
        sent.stillOpen || (sent.closed && ErrorLineNumber(last) >= sent.lastStatementLine + linesBefore &&
                           last.contains("near \";\": syntax error"));
    QByteArray result;
    result.reserve(marked.size() + 64);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (IsStatementError(line)) {
            result += "SQL error: ";
            const bool incomplete = line.contains("incomplete input") || (lastIsIncomplete && i == lastError);
            if (incomplete && !line.contains("incomplete SQL")) result += "incomplete SQL: ";
        }
        result += line;
    }
    return result;
}

}  // namespace kov::sqliteshell
