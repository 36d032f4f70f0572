#include "core/commands/FileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "core/commands/CommandArguments.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Launcher.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/CommandText.h"

namespace kov {

namespace {

using namespace commands;

// The non-empty items of a ";" list that name existing files, as paths.
QStringList ExistingFiles(const Runtime& runtime, const QString& list) {
    QStringList items;
    const int count = std::min(SplitList(list, items, QStringLiteral(";")), kListCapacity);
    QStringList files;
    for (int i = 1; i <= count; ++i) {
        const QString located = items.at(i).isEmpty() ? QString() : LocateFile(runtime, items.at(i));
        if (!located.isEmpty()) files << located;
    }
    return files;
}

void DeleteFiles(Runtime& runtime, const Command& command) {
    // Only files: LocateFile finds no folder, so a folder named here stays.
    for (const QString& file : ExistingFiles(runtime, TextBoxOrValue(runtime, command.argument))) {
        if (!QFile::remove(file)) KOV_TRACE(QStringLiteral("kill=: could not delete ") + file);
    }
}

// The two names of copy=, ren= and append=, each possibly the text of the box its number names.
std::optional<std::pair<QString, QString>> NamePair(const Runtime& runtime, const QString& argument) {
    const QString trimmed = TrimBlanks(argument);
    const HeadTailParts parts = HeadTail(trimmed, QLatin1Char(';'));
    if (!parts.found) return std::nullopt;
    const QString a = TextBoxOrValue(runtime, parts.head).trimmed();
    const QString b = TextBoxOrValue(runtime, parts.tail).trimmed();
    if (a.isEmpty() || b.isEmpty()) return std::nullopt;
    return std::make_pair(a, b);
}

bool SameFile(const QString& first, const QString& second) {
    const QFileInfo a(first), b(second);
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

// The copy is written beside the target and renamed over it, so a failed copy leaves the target as
// it was and a copy onto the source itself never truncates it.
bool CopyOver(const QString& source, const QString& target) {
    if (QFileInfo(target).isDir() || SameFile(source, target)) return false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) return false;
    QTemporaryFile output(target + QStringLiteral(".XXXXXX"));
    if (!output.open()) return false;
    char buffer[64 * 1024];
    for (qint64 n = input.read(buffer, sizeof buffer); n != 0; n = input.read(buffer, sizeof buffer)) {
        if (n < 0 || output.write(buffer, n) != n) return false;
    }
    if (!output.flush()) return false;
    output.setPermissions(input.permissions());
    if (std::rename(QFile::encodeName(output.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return false;
    output.setAutoRemove(false);
    return true;
}

void CopyFile(Runtime& runtime, const Command& command) {
    const auto names = NamePair(runtime, command.argument);
    if (!names) return;
    const QString source = LocateFile(runtime, names->first);
    if (source.isEmpty()) return;
    if (!CopyOver(source, PathForName(runtime, names->second)))
        KOV_TRACE(QStringLiteral("copy=: not copied: ") + command.argument);
}

void RenameFile(Runtime& runtime, const Command& command) {
    const auto names = NamePair(runtime, command.argument);
    if (!names) return;
    const QString source = LocateFile(runtime, names->first);
    const QString target = PathForName(runtime, names->second);
    // Never over an existing file (the source itself included).
    if (source.isEmpty() || QFileInfo::exists(target)) return;
    if (!QFile::rename(source, target)) KOV_TRACE(QStringLiteral("ren=: not renamed: ") + command.argument);
}

void AppendFiles(Runtime& runtime, const Command& command) {
    const auto names = NamePair(runtime, command.argument);
    if (!names) return;
    const QString target = PathForName(runtime, names->first);
    for (const QString& file : ExistingFiles(runtime, names->second)) {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = input.readAll() + runtime.state().lineBreak.toUtf8();
        input.close();
        QFile output(target);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Append) || output.write(bytes) != bytes.size())
            KOV_TRACE(QStringLiteral("append=: not appended: ") + file);
    }
}

void ParsePath(Runtime& runtime, const Command& command) {
    const QString path = TrimBlanks(command.argument);
    SplitPath(runtime, IsRootedName(path) ? path : InProgramFolder(runtime, path));
}

bool NamesExistingFile(const Runtime& runtime, const QString& setting) {
    return !setting.trimmed().isEmpty() && !LocateFile(runtime, setting).isEmpty();
}

// browser=file: the viewer of kovinit.txt for the file's type, the general viewer, the suite's web
// viewer, or the desktop's opener.
void ShowInViewer(Runtime& runtime, const Command& command) {
    QString file = TrimBlanks(command.argument);
    if (!IsRootedName(file) && !file.contains(QLatin1String(".\\")) && !file.contains(QLatin1String("./")))
        file = InProgramFolder(runtime, file);
    if (!FileExists(file)) return;

    SplitPath(runtime, file);
    const QString extension = QLatin1Char('.') + runtime.state().Var(Variable::Extent).toLower();
    const ViewerSettings& settings = runtime.state().viewer;
    QString viewer;
    if (QStringList{".htm", ".html", ".mht"}.contains(extension) &&
        NamesExistingFile(runtime, settings.hbrowser))
        viewer = settings.hbrowser;
    else if (QStringList{".pdf", ".chm", ".pub"}.contains(extension) &&
             NamesExistingFile(runtime, settings.pbrowser))
        viewer = settings.pbrowser;
    if (viewer.isEmpty() && NamesExistingFile(runtime, settings.browser)) viewer = settings.browser;
    if (viewer.isEmpty() && (NamesExistingFile(runtime, QStringLiteral("kovweb.exe")) ||
                             QFileInfo(SuiteProgram(runtime, QStringLiteral("kovweb"))).isFile()))
        viewer = QStringLiteral("kovweb.exe");

    if (viewer.isEmpty()) {
        OpenDocument(runtime, file);
        return;
    }
    // A viewer that is a program of this system gets the file as one argument, read by no shell and
    // no substitution; any other viewer text is an item like those of command lists.
    const QFileInfo program(LocateFile(runtime, viewer));
    if (program.isFile() && program.isExecutable()) {
        runtime.platform().StartProgram(program.filePath(), {MapPath(file)}, WindowMode::Normal,
                                        runtime.ProgramFolder());
        return;
    }
    runtime.RunItem(viewer + QLatin1Char(' ') + file);
}

void HelpDocument(Runtime& runtime, const Command&) {
    ShowHelpDocument(runtime);
}

void StartFolder(Runtime& runtime, const Command& command) {
    RunFolder(runtime, TrimBlanks(command.argument));
}

constexpr CommandEntry kFileCommands[] = {
    {"kill=", DeleteFiles},  {"copy=", CopyFile},        {"ren=", RenameFile},    {"append=", AppendFiles},
    {"parspec=", ParsePath}, {"browser=", ShowInViewer}, {"help=", HelpDocument}, {"start=", StartFolder},
};

}  // namespace

void RegisterFileCommands(Dispatcher& dispatcher) {
    dispatcher.RegisterCommands(kFileCommands);
}

}  // namespace kov
