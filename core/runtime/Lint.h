#pragma once
// kov --check: finds the faults of process (.prc, .mnu) and menu (.pop) files without building a
// screen or running a command. Lines are read by the process-file reader's own pieces, so the
// linter and the runtime agree on what a line is.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kov {

enum class LintSeverity { Warning, Error };

struct LintFinding {
    int line = 0;  // 1-based line of the file
    LintSeverity severity = LintSeverity::Error;
    QString message;
};

struct LintOptions {
    // Relative picture names are looked for here first, then beside the file checked.
    QString programFolder;
    // Built-in icon names, as a picture field may give them; unset: no name is an icon.
    std::function<bool(const QString&)> isIconName;
    // Command words the runtime knows ("msgbox="); unset: kov's vocabulary.
    std::function<bool(const QString&)> isCommandWord;
};

// What a file holds: a screen (.prc, .mnu and anything else) or only pop-up menu blocks (.pop).
enum class LintFileKind { Screen, MenuBlocks };
LintFileKind LintKindOfPath(const QString& path);

// The findings of a file's text, in line order. fileFolder is where the file lies (for pictures).
QList<LintFinding> LintProcessText(const QByteArray& bytes, LintFileKind kind, const LintOptions& options,
                                   const QString& fileFolder = QString());
// The file read whole; a file that cannot be read is one error on line 1.
QList<LintFinding> LintProcessFile(const QString& path, const LintOptions& options);

// "FILE:LINE: error|warning: message"
QString FormatFinding(const QString& file, const LintFinding& finding);

// Checks every file, printing one line per finding to standard output: 1 when any error was
// found, 2 when no file was named, else 0.
int RunCheck(const QStringList& files, const LintOptions& options);

// "kov --check FILE...": the exit status, or nothing when the first argument is not --check. Makes
// no window; relative pictures are looked for in the program folder.
std::optional<int> RunCheckOption(int argc, char** argv, std::function<bool(const QString&)> isIconName);

}  // namespace kov
