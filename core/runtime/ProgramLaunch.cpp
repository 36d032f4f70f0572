// Programs and command-interpreter lines named in command lists, started on this system.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/runtime/Files.h"
#include "core/runtime/Launcher.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

namespace {

// Cuts after the last backslash or slash, whichever lies further right. With neither, both
// searches give -1 and the whole string comes back: "C:\\bin\\calc.exe" gives "calc.exe", "calc"
// gives "calc".
QString FileNamePart(const QString& program) {
    const int cut = qMax(program.lastIndexOf(QLatin1Char('\\')), program.lastIndexOf(QLatin1Char('/')));
    return program.mid(cut + 1);
}

// Only ".exe" and ".com" are removed, matched in any letter case while the rest keeps its case:
// "NOTEPAD.EXE" gives "NOTEPAD".
QString WithoutProgramExtension(const QString& name) {
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".exe")) || lower.endsWith(QLatin1String(".com")))
        return name.left(name.size() - 4);
    return name;
}

bool IsExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Text editors tried, in order, for notepad.
const char* const kTextEditors[] = {"gnome-text-editor", "gedit", "kate",  "kwrite",
                                    "mousepad",          "xed",   "pluma", "featherpad"};

// The first editor found on the search path wins and gets the mapped file, if any. With no editor,
// an empty name fails and a named file goes to OpenDocument instead.
bool StartNotepad(Runtime& runtime, const QStringList& arguments) {
    // Notepad takes the whole rest of its command line as one file name.
    const QString file = arguments.join(QLatin1Char(' ')).trimmed();
    // An empty name passes no argument at all, so the editor opens without a file rather than with
    // one named "".
    const QStringList files = file.isEmpty() ? QStringList() : QStringList{MapPath(file)};
    for (const char* editor : kTextEditors) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(editor));
        if (!path.isEmpty())
            return runtime.platform().StartProgram(path, files, WindowMode::Normal, runtime.ProgramFolder());
    }
    if (file.isEmpty()) return false;
    return OpenDocument(runtime, file);
}

// With "/e," and "/select,C:\\x", the first becomes its text after the last comma, "", and is
// passed over; the second gives "C:\\x". Only the first non-empty argument counts, and with none
// the current folder opens.
bool StartExplorer(Runtime& runtime, const QStringList& arguments) {
    // Switches such as "/e," or "/select," come before the folder.
    QString folder;
    for (QString argument : arguments) {
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('/')) &&
            argument.contains(QLatin1Char(',')))
            argument = argument.section(QLatin1Char(','), -1);
        if (!argument.isEmpty()) {
            folder = argument;
            break;
        }
    }
    return OpenDocument(runtime, folder.isEmpty() ? QDir::currentPath() : folder);
}

bool StartCalculator(Runtime& runtime, const QStringList& arguments) {
    return runtime.platform().StartProgram(SuiteProgram(runtime, QStringLiteral("kovreckon")), arguments,
                                           WindowMode::Normal, runtime.ProgramFolder());
}

bool StartUserFolder(Runtime& runtime, const QStringList&) {
    // The logon program's one use in process files: the user's documents in the file manager.
    return OpenDocument(runtime, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// A screen saver ("protect.scr /s") is the suite's own; its arguments pass on unchanged.
bool StartScreenSaver(Runtime& runtime, const QStringList& arguments) {
    return runtime.platform().StartProgram(SuiteProgram(runtime, QStringLiteral("kovorbs")), arguments,
                                           WindowMode::Normal, runtime.ProgramFolder());
}

// Judged on the file-name part only, so a folder whose name ends in ".scr" does not count; the
// suffix test ignores case.
bool IsScreenSaver(const QString& program) {
    return QFileInfo(FileNamePart(program)).suffix().toLower() == QLatin1String("scr");
}

// The few Windows programs that process files name, and what stands for them here.
struct WindowsProgram {
    const char* name;
    bool (*start)(Runtime&, const QStringList&);
};
// StartProgramItem matches these against the lower-cased file name without ".exe"/".com", so
// "Notepad.EXE" and "C:\\Windows\\notepad" both reach StartNotepad.
const WindowsProgram kWindowsPrograms[] = {
    {"notepad", StartNotepad},
    {"explorer", StartExplorer},
    {"calc", StartCalculator},
    {"userinit", StartUserFolder},
};

// For "tool.exe" the candidates are tried in order. First "tool" beside the kov executable, then
// "tool.exe" as written after MapPath, then "tool" in the program folder (only because an
// extension was stripped). Last comes the search path for "tool" and then "tool.exe", tried only
// when the program has no folder part. When nothing is executable, the mapped path as written is
// returned anyway.
QString ResolveProgram(const Runtime& runtime, const QString& program) {
    const QString name = FileNamePart(program);
    const QString stem = WithoutProgramExtension(name);
    if (!stem.isEmpty()) {
        const QString beside = MapPath(runtime.ExecutableFolder() + QLatin1Char('/') + stem);
        if (IsExecutableFile(beside)) return beside;
    }
    const QString asWritten = MapPath(program);
    if (IsExecutableFile(asWritten)) return asWritten;
    if (stem != name && !stem.isEmpty()) {
        const QString inProgramFolder = MapPath(InProgramFolder(runtime, stem));
        if (IsExecutableFile(inProgramFolder)) return inProgramFolder;
    }
    // Equal sizes mean FileNamePart cut nothing, so the program was a bare name with no folder.
    if (name.size() == program.size() && !stem.isEmpty()) {
        QString onPath = QStandardPaths::findExecutable(stem);
        if (onPath.isEmpty() && stem != name) onPath = QStandardPaths::findExecutable(name);
        if (!onPath.isEmpty()) return onPath;
    }
    return asWritten;
}

// Command-interpreter words and the shell word that does their work here.
struct ShellWord {
    const char* word;
    const char* translation;
};
// Only the first word of a line is matched, lower-cased; the rest of the line is kept as written.
const ShellWord kShellWords[] = {
    {"dir", "ls"},      {"type", "cat"},  {"copy", "cp"},  {"del", "rm"},         {"erase", "rm"},
    {"ren", "mv"},      {"rename", "mv"}, {"md", "mkdir"}, {"mkdir", "mkdir"},    {"rd", "rmdir"},
    {"rmdir", "rmdir"}, {"cls", "clear"}, {"chdir", "cd"}, {"ver", "uname"},      {"find", "grep"},
    {"vol", "df"},      {"time", "date"}, {"mem", "free"}, {"start", "xdg-open"},
};

// Runs the script, then removes it whatever its outcome.
const char kRunAndRemove[] = "sh \"$1\"; rc=$?; rm -f -- \"$1\"; exit $rc";

}  // namespace

// Suite programs lie beside the running executable, which may differ from the program folder that
// KOV_HOME can set.
QString SuiteProgram(const Runtime& runtime, const QString& name) {
    return QDir(runtime.ExecutableFolder()).filePath(name);
}

// Dispatch order is the known Windows names, then screen savers, then existing .cmd/.bat scripts,
// then ResolveProgram. splitCommand keeps a quoted name with spaces as one word; an empty or blank
// item fails.
bool StartProgramItem(Runtime& runtime, const QString& item) {
    QStringList words = QProcess::splitCommand(item);
    if (words.isEmpty()) return false;
    const QString program = words.takeFirst();
    const QString key = WithoutProgramExtension(FileNamePart(program)).toLower();
    for (const WindowsProgram& known : kWindowsPrograms) {
        if (key == QLatin1String(known.name)) return known.start(runtime, words);
    }
    if (IsScreenSaver(program)) return StartScreenSaver(runtime, words);
    const QString extension = QFileInfo(FileNamePart(program)).suffix().toLower();
    // A script that exists after mapping runs under /bin/sh with the remaining words as its
    // arguments. A missing one falls through to ResolveProgram.
    if (extension == QLatin1String("cmd") || extension == QLatin1String("bat")) {
        // Command scripts hold shell lines here.
        const QString script = MapPath(program);
        if (QFileInfo(script).isFile())
            return runtime.platform().StartProgram(QStringLiteral("/bin/sh"), QStringList{script} + words,
                                                   WindowMode::Normal, runtime.ProgramFolder());
    }
    return runtime.platform().StartProgram(ResolveProgram(runtime, program), words, WindowMode::Normal,
                                           runtime.ProgramFolder());
}

// Splits at the first space only: "DIR /w" becomes "ls /w", "dir" becomes "ls", and a line whose
// first word is not in the table comes back unchanged.
QString TranslateShellLine(const QString& line) {
    const int blank = line.indexOf(QLatin1Char(' '));
    const QString word = (blank < 0 ? line : line.left(blank)).toLower();
    for (const ShellWord& shellWord : kShellWords) {
        if (word == QLatin1String(shellWord.word))
            return QLatin1String(shellWord.translation) + (blank < 0 ? QString() : line.mid(blank));
    }
    return line;
}

// The translated line is written to a fresh script that /bin/sh runs through kRunAndRemove, so the
// script deletes itself after running. When writing or starting fails, it is removed here instead.
bool RunShellLine(Runtime& runtime, const QString& line) {
    // "start x.scr /s" starts the screen saver, not the desktop's opener.
    const QStringList words = QProcess::splitCommand(line);
    if (words.size() > 1 && words.first().toLower() == QLatin1String("start") && IsScreenSaver(words.at(1)))
        return StartScreenSaver(runtime, words.mid(2));
    QString folder = MapPath(runtime.state().Var(Variable::Temp));
    // An empty Temp variable, or one that maps to no folder, falls back to the system's temporary
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
    // An empty Os variable gives ".bat", any other value ".cmd"; the shell runs either the same
    // way.
    const QString extension =
        runtime.state().Var(Variable::Os).isEmpty() ? QStringLiteral(".bat") : QStringLiteral(".cmd");
    // A private file of its own (mode 0600, unguessable name): nobody can plant or read it.
    QTemporaryFile file(folder + QLatin1String("/Mem0XXXXXX") + extension);
    // The file must outlive this object, because the started shell reads it and then deletes it.
    file.setAutoRemove(false);
    if (!file.open()) return false;
    const QByteArray script = (TranslateShellLine(line) + QLatin1Char('\n')).toUtf8();
    // A short write counts as failure, and the partial script is deleted before anything runs.
    const bool written = file.write(script) == script.size();
    file.close();
    const QString path = file.fileName();
    if (!written) {
        QFile::remove(path);
        return false;
    }
    KOV_TRACE(QStringLiteral("shell line: ") + line);
    // "sh" fills $0, so the script's path becomes $1 inside kRunAndRemove.
    const bool started = runtime.platform().StartProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QLatin1String(kRunAndRemove), QStringLiteral("sh"), path}, WindowMode::Normal,
        runtime.ProgramFolder());
    // Nothing else would delete the script when the shell never started.
    if (!started) QFile::remove(path);
    return started;
}

}  // namespace kov
