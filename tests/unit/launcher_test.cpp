/*
 * Tests how the Launcher routes run items through Runtime: extra command words go to the
 * dispatcher, suite program names go to the fake executables in a temporary folder, documents and
 * URLs go to OpenDocument, and shell words go to a script written in the Temp folder.
 * RecordingPlatform logs each platform call and its separate argument list, and GridScreen records
 * grid loads and serves a fixed folder listing. RunItem switches the working directory to the
 * program folder, so the fixture saves and restores it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/commands/CoreCommands.h"
#include "core/runtime/Files.h"
#include "core/runtime/Launcher.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// Keeps each start's arguments apart (the recorded call line joins them with blanks).
class RecordingPlatform : public ScriptedPlatform {
public:
    // One entry per StartProgram call, holding that call's arguments unjoined, so "b c" can be
    // told apart from "b" and "c".
    QList<QStringList> arguments;
    // Records the arguments, then defers to the base class so the call is still logged and
    // startSucceeds still decides the result.
    bool StartProgram(const QString& program, const QStringList& args, WindowMode mode,
                      const QString& folder) override {
        arguments << args;
        return ScriptedPlatform::StartProgram(program, args, mode, folder);
    }
};

class GridScreen : public ScreenAccess {
public:
    QStringList loaded;
    QStringList folderFiles;
    // Records "file|grid" so a test can check both the path handed over and the grid number.
    void LoadGridFromFile(const QString& file, int grid) override {
        loaded << file + QLatin1Char('|') + QString::number(grid);
    }
    // Returns the same preset list for any folder, so RunFolder's order and calls depend only on
    // the test's setup.
    QStringList FolderFiles(const QString&) const override { return folderFiles; }
};

// The file is closed before its permissions change so the bytes are written first. When requested,
// the owner's execute bit is set, which the fake suite programs get.
void WriteBytes(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

class LauncherTest : public ::testing::Test {
protected:
    // Creates fake kov, kovreckon, kovpad and tool programs, but no kovorbs, to show that one is
    // started even when it is absent. Temp and Os are set after InitRuntimeDefaults so the
    // defaults do not overwrite them. "note=" logs its argument into platform.calls, so its order
    // can be checked against platform calls, and "boom=" throws so that failure handling can be
    // tested.
    void SetUp() override {
        ASSERT_TRUE(program.isValid() && executables.isValid() && temp.isValid());
        savedCurrent = QDir::currentPath();
        runtime.SetExecutableFolder(executables.path());
        runtime.SetProgramFolder(program.path());
        runtime.SetScreen(&screen);
        InitRuntimeDefaults(runtime.state());
        runtime.state().Var(Variable::Temp) = temp.path();
        runtime.state().Var(Variable::Os) = QStringLiteral("Linux");
        for (const char* name : {"kov", "kovreckon", "kovpad", "tool"})
            WriteBytes(executables.filePath(QLatin1String(name)), "#!/bin/sh\n", true);
        runtime.dispatcher().RegisterExtraCommand(
            QStringLiteral("note="),
            [this](Runtime&, const Command& c) { platform.calls << QStringLiteral("note|") + c.argument; });
        runtime.dispatcher().RegisterExtraCommand(QStringLiteral("boom="), [](Runtime&, const Command&) {
            throw std::runtime_error("failing command");
        });
    }
    // RunItem leaves the working directory at the program folder, so it is restored here for the
    // tests that follow.
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    QString Exe(const char* name) const { return executables.filePath(QLatin1String(name)); }
    QString InProgram(const char* name) const { return program.filePath(QLatin1String(name)); }

    QTemporaryDir program, executables, temp;
    QString savedCurrent;
    RecordingPlatform platform;
    GridScreen screen;
    // Declared after platform and screen, so both exist before the Runtime is built with the
    // platform.
    Runtime runtime{platform};
};

TEST_F(LauncherTest, ItemsStartByTheirKind) {
    const QString folder = program.path();
    const struct {
        QString item;
        QString call;
    } cases[] = {
        {QStringLiteral("note=hello"), QStringLiteral("note|hello")},
        {QStringLiteral("calc.exe /x"),
         QStringLiteral("StartProgram|") + Exe("kovreckon") + "|/x|normal|" + folder},
        {QStringLiteral("tool"), QStringLiteral("StartProgram|") + Exe("tool") + "||normal|" + folder},
        {QStringLiteral("Tool.EXE a"), QStringLiteral("StartProgram|") + Exe("tool") + "|a|normal|" + folder},
        {QStringLiteral("menu.mnu"),
         QStringLiteral("StartProgram|") + Exe("kov") + "|menu.mnu|normal|" + folder},
        {QStringLiteral("prcs\\demo.prc,5,abc"),
         QStringLiteral("StartProgram|") + Exe("kov") + "|prcs\\demo.prc,5,abc|normal|" + folder},
        {QStringLiteral("notes.kpd"),
         QStringLiteral("StartProgram|") + Exe("kovpad") + "|notes.kpd|normal|" + folder},
        {QStringLiteral("report.pdf"), QStringLiteral("OpenDocument|") + InProgram("report.pdf")},
        {QStringLiteral("letter.html"), QStringLiteral("OpenDocument|") + InProgram("letter.html")},
        {QStringLiteral("pics\\a.jpg"), QStringLiteral("OpenDocument|") + InProgram("pics/a.jpg")},
        {QStringLiteral("http://example.com/page.html"),
         QStringLiteral("OpenDocument|http://example.com/page.html")},
        // Screen savers are the suite's own, also when the shell word start names one; kovorbs is
        // started even where it is not built yet.
        {QStringLiteral("scr\\protect.scr /s"),
         QStringLiteral("StartProgram|") + Exe("kovorbs") + "|/s|normal|" + folder},
        {QStringLiteral("start scr\\protect.scr /s"),
         QStringLiteral("StartProgram|") + Exe("kovorbs") + "|/s|normal|" + folder},
        {QStringLiteral("Orbs.SCR /c:12"),
         QStringLiteral("StartProgram|") + Exe("kovorbs") + "|/c:12|normal|" + folder},
        {QStringLiteral("userinit.exe"),
         QStringLiteral("OpenDocument|") + QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)},
    };
    for (const auto& c : cases) {
        // Calls are cleared per item so each one can be shown to make exactly one platform call.
        platform.calls.clear();
        runtime.RunItem(c.item);
        EXPECT_EQ(platform.calls, QStringList{c.call}) << c.item.toStdString();
    }
    // Checks that running items leaves the working directory at the program folder.
    EXPECT_EQ(QDir::currentPath(), folder);
}

// Arguments are split on blanks with double quotes grouping words, and no shell runs, so ";rm" is
// passed as plain argument text.
TEST_F(LauncherTest, ProgramArgumentsAreSplitLikeACommandLine) {
    runtime.RunItem(QStringLiteral("tool.exe a \"b c\" ;rm -rf x"));
    ASSERT_EQ(platform.arguments.size(), 1);
    EXPECT_EQ(platform.arguments.first(), (QStringList{"a", "b c", ";rm", "-rf", "x"}));
}

// Even an untranslated word such as "di" is written as one translated line into a "Mem0…cmd"
// script in the Temp folder, unreadable and unwritable by group and others, and run as "/bin/sh
// -c" with the script path as the fourth argument.
TEST_F(LauncherTest, ShellWordsRunFromAPrivateScript) {
    for (const QString& item : {QStringLiteral("dir c:\\ > list.txt"), QStringLiteral("di")}) {
        platform.calls.clear();
        platform.arguments.clear();
        runtime.RunItem(item);
        ASSERT_EQ(platform.CallsTo(QStringLiteral("StartProgram|/bin/sh|-c ")).size(), 1)
            << item.toStdString();
        const QStringList args = platform.arguments.first();
        ASSERT_EQ(args.size(), 4);
        const QFileInfo script(args.at(3));
        EXPECT_EQ(script.path(), temp.path());
        EXPECT_TRUE(script.fileName().startsWith(QStringLiteral("Mem0")));
        EXPECT_TRUE(script.fileName().endsWith(QStringLiteral(".cmd")));
        EXPECT_EQ(script.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        QFile file(script.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), TranslateShellLine(item).toUtf8() + '\n');
        // Removes the script so the next item's check sees only its own file.
        file.remove();
    }
    // Only the leading shell word is translated, regardless of case, and the rest of the line,
    // such as "c:\", is kept as written.
    EXPECT_EQ(TranslateShellLine(QStringLiteral("dir c:\\ > list.txt")),
              QStringLiteral("ls c:\\ > list.txt"));
    EXPECT_EQ(TranslateShellLine(QStringLiteral("DEL a.tmp")), QStringLiteral("rm a.tmp"));
    EXPECT_EQ(TranslateShellLine(QStringLiteral("di")), QStringLiteral("di"));
}

// When the start fails, the script written for it is deleted, leaving the Temp folder without
// files.
TEST_F(LauncherTest, AFailedScriptStartLeavesNoScript) {
    platform.startSucceeds = false;
    runtime.RunItem(QStringLiteral("type a.txt"));
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
}

// Items are split on '|'. The failed start of nosuch.exe logs one call and the exception from
// boom= is absorbed, so note=after still runs, for two calls in all.
TEST_F(LauncherTest, AFailingItemEndsQuietlyAndTheListGoesOn) {
    platform.startSucceeds = false;
    runtime.RunCommandList(QStringLiteral("nosuch.exe|boom=now|note=after"));
    EXPECT_EQ(platform.calls.size(), 2);
    EXPECT_EQ(platform.calls.last(), QStringLiteral("note|after"));
}

// The call must name the file's full path in the program folder, though the editor used is left
// open.
TEST_F(LauncherTest, NotepadOpensTheFileInATextEditor) {
    WriteBytes(InProgram("readme.txt"), "text");
    runtime.RunItem(QStringLiteral("notepad readme.txt"));
    ASSERT_EQ(platform.calls.size(), 1);
    EXPECT_TRUE(platform.calls.first().contains(InProgram("readme.txt")))
        << platform.calls.first().toStdString();
}

// The name is matched regardless of case and the on-disk spelling is handed over along with
// currentGrid. A missing file loads nothing.
TEST_F(LauncherTest, FileToGridHandsOverExistingFiles) {
    WriteBytes(InProgram("XQLrun.txt"), "a,b\r\n");
    runtime.state().currentGrid = 3;
    FileToGrid(runtime, QStringLiteral("xqlrun.txt"));
    FileToGrid(runtime, QStringLiteral("missing.txt"));
    EXPECT_EQ(screen.loaded, QStringList{InProgram("XQLrun.txt") + "|3"});
}

// With no help document nothing is called. Once the document exists it is opened directly. When
// zbrowser.prc is also present, kov starts that process with ";" and the document path as its
// argument.
TEST_F(LauncherTest, HelpDocumentGoesToTheBrowserProcessOrItsViewer) {
    ShowHelpDocument(runtime);
    EXPECT_TRUE(platform.calls.isEmpty());

    WriteBytes(InProgram("docs/Kovreckon.htm"), "<html/>");
    ShowHelpDocument(runtime);
    EXPECT_EQ(platform.calls, QStringList{"OpenDocument|" + InProgram("docs/Kovreckon.htm")});

    platform.calls.clear();
    WriteBytes(InProgram("zbrowser.prc"), "caption=x\r\n");
    ShowHelpDocument(runtime);
    EXPECT_EQ(platform.calls, QStringList{"StartProgram|" + Exe("kov") + "|zbrowser.prc ;" +
                                          InProgram("docs/Kovreckon.htm") + "|normal|" + program.path()});
    // The command word comes here.
    platform.calls.clear();
    // The "help=" word exists only after the core commands are registered, and it takes the same
    // path as ShowHelpDocument.
    RegisterCoreCommands(runtime.dispatcher());
    runtime.RunCommand(QStringLiteral("help="));
    EXPECT_EQ(platform.calls, QStringList{"StartProgram|" + Exe("kov") + "|zbrowser.prc ;" +
                                          InProgram("docs/Kovreckon.htm") + "|normal|" + program.path()});
}

// Each listed file is run by its path relative to the program folder, so the .prc item reaches kov
// as "docs\b.prc". A ProcessEvents call follows every item.
TEST_F(LauncherTest, RunFolderRunsEveryListedFile) {
    screen.folderFiles = {QStringLiteral("a.pdf"), QStringLiteral("b.prc")};
    RunFolder(runtime, program.path() + QStringLiteral("/docs"));
    EXPECT_EQ(platform.calls,
              (QStringList{"OpenDocument|" + InProgram("docs/a.pdf"), "ProcessEvents",
                           "StartProgram|" + Exe("kov") + "|docs\\b.prc|normal|" + program.path(),
                           "ProcessEvents"}));
}

}  // namespace
}  // namespace kov::test
