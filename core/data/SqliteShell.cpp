#include "core/data/SqliteShell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kov::sqliteshell {

QString Locate(const QString& programFolder, const QStringList& extraNames) {
    QStringList names{QStringLiteral("sqlite3")};
    names += extraNames;
    for (const QString& name : names) {
        const QFileInfo info(QDir(programFolder).filePath(name));
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

QString LineBufferingTool() {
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

QByteArray MarkErrorLines(const QByteArray& output, bool unfinishedStatement) {
    if (!output.contains(" error near line ") && !output.contains("Error: ")) return output;
    QList<QByteArray> lines;
    qsizetype lastError = -1;
    for (qsizetype pos = 0; pos < output.size();) {
        qsizetype end = output.indexOf('\n', pos);
        end = end < 0 ? output.size() : end + 1;
        lines.append(output.mid(pos, end - pos));
        if (IsStatementError(lines.last())) lastError = lines.size() - 1;
        pos = end;
    }
    if (lastError < 0) return output;
    QByteArray result;
    result.reserve(output.size() + 64);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (IsStatementError(line)) {
            result += "SQL error: ";
            const bool incomplete =
                line.contains("incomplete input") || (unfinishedStatement && i == lastError);
            if (incomplete && !line.contains("incomplete SQL")) result += "incomplete SQL: ";
        }
        result += line;
    }
    return result;
}

}  // namespace kov::sqliteshell
