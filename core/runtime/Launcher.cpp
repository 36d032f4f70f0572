/*
 * Carries out one list item that is not a command, and provides the other launch helpers. RunItem
 * substitutes the item, then sends it to the dispatcher when its first word holds "=", to a shell
 * line when that word is a command-interpreter word, or else decides by the first word's extension
 * between a program, another program of the suite and a document. Before each launch the program
 * folder becomes the current folder. That matters because relative names are resolved against the
 * current folder.
 */
#include "core/runtime/Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>

#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"

namespace kov {

namespace {

// Extension lists of RunItem; an extension matches when it is followed by a blank in the text.
const QLatin1String kPrograms(" exe com cmd msc bat pif lnk scr msi ");
const QLatin1String kProcessFiles(" prc ");
const QLatin1String kMenuFiles(" mnu ");
// "scr" is also in kPrograms, which is tested first, so a .scr item is always started as a
// program.
const QLatin1String kPicturesAndMedia(" ico bmp gif jpg wmf tif png scr wav mp3 mov wmv avi mpg ");

bool InList(const QString& extension, QLatin1String list) {
    // An empty extension gives just " ", which every list contains. An item whose first word has
    // no dot therefore starts as a program.
    return QString(list).contains(extension + QLatin1Char(' '));
}

// "http://…", "mailto:…": two or more letters before the colon, so "c:\…" stays a path.
bool IsAddress(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

void MakeProgramFolderCurrent(const Runtime& runtime) {
    // With no program folder known, the current folder is left as it is.
    if (!runtime.ProgramFolder().isEmpty()) QDir::setCurrent(runtime.ProgramFolder());
}

bool StartSuiteProgram(Runtime& runtime, const QString& program, const QString& commandLine) {
    // The new program's whole command line travels as one argument, exactly as written.
    return runtime.platform().StartProgram(SuiteProgram(runtime, program), {commandLine}, WindowMode::Normal,
                                           runtime.ProgramFolder());
}

void RunItemUnguarded(Runtime& runtime, const QString& item) {
    // Substitution comes before the split into words, so a variable can supply the "=" or the
    // extension that decides the route.
    const QString text = runtime.Substitute(item).trimmed();
    if (text.isEmpty()) return;
    KOV_TRACE(QStringLiteral("item: ") + text);
    const int blank = text.indexOf(QLatin1Char(' '));
    const QString firstWord = blank < 0 ? text : text.left(blank);

    // Only the first word is tested, so "notepad a=b" is still a program item.
    if (firstWord.contains(QLatin1Char('='))) {
        runtime.RunCommand(text);
        return;
    }
    if (runtime.state().dosWordList.contains(firstWord.toLower())) {
        MakeProgramFolderCurrent(runtime);
        RunShellLine(runtime, text);
        return;
    }

    // SplitPath also sets the path variables, so they describe the item's first word once the item
    // has run.
    SplitPath(runtime, firstWord);
    // Compared in lower case: "CALC.EXE" and "Menu.PRC" start what their lower-case forms start.
    const QString extension = runtime.state().Var(Variable::Extent).left(3).toLower();
    MakeProgramFolderCurrent(runtime);
    if (InList(extension, kPrograms)) {
        StartProgramItem(runtime, text);
    } else if (InList(extension, kProcessFiles) || InList(extension, kMenuFiles)) {
        StartSuiteProgram(runtime, QStringLiteral("kov"), text);
    } else if (extension == QLatin1String("kpd")) {
        StartSuiteProgram(runtime, QStringLiteral("kovpad"), text);
    } else if (extension == QLatin1String("kdk")) {
        StartSuiteProgram(runtime, QStringLiteral("kovdock"), text);
    } else if (extension == QLatin1String("kbx")) {
        StartSuiteProgram(runtime, QStringLiteral("kovbar"), text);
    } else if (InList(extension, kPicturesAndMedia)) {
        // A media name that does not exist as written is taken from the program folder, whatever
        // the current folder.
        OpenDocument(runtime, FileExists(text) ? text : InProgramFolder(runtime, text));
    } else {
        // Any other extension goes to the desktop's associated program with the whole item text.
        OpenDocument(runtime, text);
    }
}

}  // namespace

void Runtime::RunItem(const QString& item) {
    if (item.isEmpty()) return;
    // A failing item ends quietly; the next item of the list still runs.
    try {
        // Besides std::exception, any other thrown value is also caught and traced without a
        // message.
        RunItemUnguarded(*this, item);
    } catch (const std::exception& error) {
        KOV_TRACE(QStringLiteral("item failed: ") + item + QStringLiteral(": ") +
                  QString::fromLocal8Bit(error.what()));
    } catch (...) {
        KOV_TRACE(QStringLiteral("item failed: ") + item);
    }
}

bool OpenDocument(Runtime& runtime, const QString& path) {
    const QString target = path.trimmed();
    if (target.isEmpty()) return false;
    return runtime.platform().OpenDocument(IsAddress(target) ? target : MapPath(target));
}

void RunFolder(Runtime& runtime, const QString& folder) {
    MakeProgramFolderCurrent(runtime);
    QString relative = folder;
    const QString current = QDir::currentPath();
    // The current folder is found case-blind anywhere in the given folder, and everything up to
    // and including it plus one separator is removed. Example: current "/opt/kov" and folder
    // "/opt/kov/items" give "items".
    const int at = relative.toLower().indexOf(current.toLower());
    if (!current.isEmpty() && at >= 0) relative = relative.mid(at + current.size() + 1);
    const QStringList files = runtime.screen().FolderFiles(relative);
    constexpr int kMostEntries = 201;
    for (int i = 0; i < files.size() && i < kMostEntries; ++i) {
        // Names are joined with "\" as a process file would write them, and they are mapped only
        // where the file is opened.
        runtime.RunCommandList(relative + QLatin1Char('\\') + files.at(i));
        // Pending events are handled between files, so a long folder does not hold up the screen.
        runtime.platform().ProcessEvents();
    }
}

void ShowHelpDocument(Runtime& runtime) {
    QString document;
    // The first one found wins: HTML before PDF, and the program folder before its docs folder.
    for (const char* name :
         {"Kovreckon.htm", "docs\\Kovreckon.htm", "Kovreckon.pdf", "docs\\Kovreckon.pdf"}) {
        document = LocateFile(runtime, QLatin1String(name));
        if (!document.isEmpty()) break;
    }
    if (document.isEmpty()) return;
    MakeProgramFolderCurrent(runtime);
    const QString kov = SuiteProgram(runtime, QStringLiteral("kov"));
    const QString web = SuiteProgram(runtime, QStringLiteral("kovweb"));
    // The browser process file runs in a new kov with ";" and the document path as its command
    // line. The web viewer comes next, and the associated program last.
    if (!LocateFile(runtime, QStringLiteral("zbrowser.prc")).isEmpty() && QFileInfo(kov).isFile()) {
        StartSuiteProgram(runtime, QStringLiteral("kov"), QStringLiteral("zbrowser.prc ;") + document);
    } else if (QFileInfo(web).isFile()) {
        StartSuiteProgram(runtime, QStringLiteral("kovweb"), document);
    } else {
        OpenDocument(runtime, document);
    }
}

void FileToGrid(Runtime& runtime, const QString& name) {
    MakeProgramFolderCurrent(runtime);
    // A rooted name is used as it stands; any other name is taken from the program folder and not
    // from the current folder.
    const QString path = MapPath(IsRootedName(name) ? name : InProgramFolder(runtime, name));
    if (!QFileInfo::exists(path)) return;
    runtime.screen().LoadGridFromFile(path, runtime.state().currentGrid);
}

}  // namespace kov
