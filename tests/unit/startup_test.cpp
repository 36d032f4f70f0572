/*
 * Checks StartRuntime, the start-up path that reads the command line, picks the process file,
 * fills the ten memories, reads the environment, the user file and kovinit.txt, writes path marker
 * files and opens the process on the screen. Each test builds a Runtime over a ScriptedPlatform
 * with three temporary folders: the program folder, the working directory and a temp folder
 * reached through the "temp" environment entry. RecordingScreen records which process file the
 * runtime asks the screen to open and can refuse it. The fixture restores the working directory
 * after each test, and the last test checks that QuitRuntime runs the post table.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/data/SqlRunner.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// Keeps every file passed to ScreenFileOpen in call order; setting opens to false makes the open
// fail, which drives StartRuntime down its failure path.
class RecordingScreen : public ScreenAccess {
public:
    QStringList opened;
    bool opens = true;
    bool ScreenFileOpen(const QString& processFile) override {
        opened << processFile;
        return opens;
    }
};

// Short forwards to the shared test-support file helpers.
void WriteBytes(const QString& path, const QByteArray& bytes) { WriteFileBytes(path, bytes); }
QByteArray ReadBytes(const QString& path) { return ReadFileBytes(path); }

class StartupTest : public ::testing::Test {
protected:
    // The working directory is moved into a test-owned folder because start-up writes a marker
    // file there. InstallSqlRunner must run before any data set command line is started.
    void SetUp() override {
        // Asserting here aborts the test if any temporary folder could not be created.
        ASSERT_TRUE(program.isValid() && current.isValid() && temp.isValid());
        savedCurrent = QDir::currentPath();
        QDir::setCurrent(current.path());
        runtime.SetProgramFolder(program.path());
        runtime.SetScreen(&screen);
        InstallSqlRunner(runtime);
        platform.environment.insert(QStringLiteral("temp"), temp.path());
    }
    // Restores the directory saved in SetUp so later tests do not run inside a folder that has
    // just been deleted.
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    // Joins with a forward slash but leaves name as given, so backslashes in a relative process
    // name stay, which is the form the runtime is expected to produce.
    QString InProgram(const QString& name) const { return program.path() + QLatin1Char('/') + name; }
    RuntimeState& state() { return runtime.state(); }
    // Puts one marker in all ten memories so a case can tell whether StartRuntime rewrote them.
    void FillMemories(const QString& text) {
        for (int i = 0; i < 10; ++i) state().Mem(i) = text;
    }

    QTemporaryDir program, current, temp;
    QString savedCurrent;
    ScriptedPlatform platform;
    RecordingScreen screen;
    // Members are built in declaration order, so platform must stay above runtime, which keeps a
    // reference to it.
    Runtime runtime{platform};
};

TEST_F(StartupTest, CommandLineFormsChooseTheProcessAndTheMemories) {
    // hundred has 100 comma-separated fields and ninetyNine has 99. With 99 fields the line is
    // split and mem0..mem9 take the first ten. With 100 fields the whole line is taken as one file
    // name and the memories stay untouched.
    const QString hundred = QStringLiteral("p.prc") + QStringLiteral(",x").repeated(99);
    const QString ninetyNine = QStringLiteral("p.prc") + QStringLiteral(",x").repeated(98);
    // Traced examples: "prcs\demo.prc,5,abc" gives mem0 the name, mem1 "5", mem2 "abc" and empties
    // the rest. A ";" ends the name, so "x,y" lands whole in mem1. Spaces around a comma stay in
    // the opened name "a.prc " but are trimmed in mem0. An empty or blank line falls back to
    // prcs\main.prc. Surrounding quotes are dropped from the name, while mem0 keeps a trailing
    // quote. Absolute paths in either style are opened as given.
    const struct {
        QString line;
        QString process;
        QStringList memories;  // mem0.. ; empty list: memories untouched
    } cases[] = {
        {QStringLiteral("prcs\\demo.prc,5,abc"),
         InProgram("prcs\\demo.prc"),
         {"prcs\\demo.prc", "5", "abc", "", "", "", "", "", "", ""}},
        {QStringLiteral("a.prc;x,y"), InProgram("a.prc"), {"a.prc", "x,y", "", "", "", "", "", "", "", ""}},
        {QStringLiteral("a.prc , b "), InProgram("a.prc "), {"a.prc", "b", "", "", "", "", "", "", "", ""}},
        {QStringLiteral("only.prc"), InProgram("only.prc"), {}},
        {QString(), InProgram("prcs\\main.prc"), {}},
        {QStringLiteral(" "), InProgram("prcs\\main.prc"), {}},
        {QStringLiteral("\"my demo.prc\""), InProgram("my demo.prc"), {}},
        {QStringLiteral("\"a.prc\",1"), InProgram("a.prc"), {"a.prc\"", "1", "", "", "", "", "", "", "", ""}},
        {QStringLiteral("c:\\x\\y.prc"), QStringLiteral("c:\\x\\y.prc"), {}},
        {QStringLiteral("/srv/kov/z.prc"), QStringLiteral("/srv/kov/z.prc"), {}},
        {ninetyNine, InProgram("p.prc"), {"p.prc", "x", "x", "x", "x", "x", "x", "x", "x", "x"}},
        {hundred, InProgram(hundred), {}},
    };
    // State carries over between starts on one runtime, so each case first clears the recorded
    // opens and resets the memories.
    for (const auto& c : cases) {
        screen.opened.clear();
        FillMemories(QStringLiteral("old"));
        EXPECT_EQ(StartRuntime(runtime, c.line), StartResult::Running) << c.line.toStdString();
        EXPECT_EQ(screen.opened, QStringList{c.process}) << c.line.toStdString();
        for (int i = 0; i < 10; ++i) {
            const QString expected = c.memories.isEmpty() ? QStringLiteral("old") : c.memories.at(i);
            EXPECT_EQ(state().Mem(i), expected) << c.line.toStdString() << " mem" << i;
        }
    }
}

// "?" shows exactly one about box and returns Ended without opening any process.
TEST_F(StartupTest, QuestionMarkShowsTheAboutBoxAndEnds) {
    EXPECT_EQ(StartRuntime(runtime, QStringLiteral("?")), StartResult::Ended);
    EXPECT_TRUE(screen.opened.isEmpty());
    const QStringList boxes = platform.CallsTo(QStringLiteral("MessageBox|"));
    ASSERT_EQ(boxes.size(), 1);
    // Only the first line is pinned: 29 spaces of padding, then the text with the three
    // KOV_VERSION numbers. The rest of the box text is not checked.
    const QString firstLine =
        QString(29, QLatin1Char(' ')) + QStringLiteral("KOV Runtime Module Pre-Release V%1.%2.%3 121326")
                                            .arg(KOV_VERSION_MAJOR)
                                            .arg(KOV_VERSION_MINOR)
                                            .arg(KOV_VERSION_PATCH);
    EXPECT_TRUE(
        boxes.first().startsWith(QStringLiteral("MessageBox|About KOV|") + firstLine + QLatin1Char('\n')))
        << boxes.first().toStdString();
    // The recorded call ends with the button set and the icon kind.
    EXPECT_TRUE(boxes.first().endsWith(QStringLiteral("|ok|information")));
}

// A refused screen open turns into StartResult::Failed.
TEST_F(StartupTest, AFailedOpenEndsTheProgram) {
    screen.opens = false;
    EXPECT_EQ(StartRuntime(runtime, QStringLiteral("missing.prc")), StartResult::Failed);
}

// Without the Windows-style names, the user name comes from USER with its first letter raised, the
// profile from HOME and Temp from TMPDIR. The domain is left empty, the computer name is still
// filled and Os reads "Linux".
TEST_F(StartupTest, EnvironmentFallsBackToThisSystemsNames) {
    platform.environment = {{"USER", "fred"}, {"HOME", "/home/fred"}, {"TMPDIR", temp.path()}};
    StartRuntime(runtime, QStringLiteral("x.prc"));
    EXPECT_EQ(state().Var(Variable::UserName), QStringLiteral("Fred"));
    EXPECT_EQ(state().Var(Variable::UserProfile), QStringLiteral("/home/fred"));
    EXPECT_EQ(state().Var(Variable::UserDomain), QString());
    EXPECT_FALSE(state().Var(Variable::ComputerName).isEmpty());
    EXPECT_EQ(state().Var(Variable::Os), QStringLiteral("Linux"));
    EXPECT_EQ(state().Var(Variable::Temp), temp.path());

    // When both sets of names exist, USERNAME, USERPROFILE and the rest win over USER, HOME and
    // TMPDIR, and the lower-case "temp" entry wins over TMPDIR. Start-up also fills dosWordList,
    // which is checked only at its two ends.
    platform.environment = {
        {"USERNAME", "anna"},     {"USER", "fred"},         {"USERPROFILE", "c:\\users\\anna"},
        {"USERDOMAIN", "HOME"},   {"COMPUTERNAME", "DESK"}, {"OS", "Windows_NT"},
        {"temp", current.path()}, {"TMPDIR", temp.path()}};
    StartRuntime(runtime, QStringLiteral("x.prc"));
    EXPECT_EQ(state().Var(Variable::UserName), QStringLiteral("Anna"));
    EXPECT_EQ(state().Var(Variable::UserProfile), QStringLiteral("c:\\users\\anna"));
    EXPECT_EQ(state().Var(Variable::UserDomain), QStringLiteral("HOME"));
    EXPECT_EQ(state().Var(Variable::ComputerName), QStringLiteral("DESK"));
    EXPECT_EQ(state().Var(Variable::Os), QStringLiteral("Windows_NT"));
    EXPECT_EQ(state().Var(Variable::Temp), current.path());
    EXPECT_TRUE(
        state().dosWordList.startsWith(QStringLiteral(" dir type echo prompt date mem path find sort  for")));
    EXPECT_TRUE(
        state().dosWordList.endsWith(QStringLiteral("color start pushd popd setlocal endlocal assoc ftype")));
}

// Only the first comma field of the first line counts. It is split at "&" into user and password,
// and a quoted field may hold commas. A first field without "&", or an empty file, leaves both
// empty.
TEST_F(StartupTest, UserFileGivesUserAndPassword) {
    const struct {
        QByteArray text;
        QString user, password;
    } cases[] = {
        {"fred&secret,other\r\nnext&line\r\n", QStringLiteral("fred"), QStringLiteral("secret")},
        {"\"a,b&c\",d\r\n", QStringLiteral("a,b"), QStringLiteral("c")},
        {"fred,x&y\r\n", QString(), QString()},  // no "&" in the first field
        {"", QString(), QString()},
    };
    for (const auto& c : cases) {
        WriteBytes(InProgram("user"), c.text);
        // Both variables are cleared before each case because a previous start would otherwise
        // leave its values behind.
        state().Var(Variable::User).clear();
        state().Var(Variable::UserPw).clear();
        StartRuntime(runtime, QStringLiteral("x.prc"));
        EXPECT_EQ(state().Var(Variable::User), c.user) << c.text.toStdString();
        EXPECT_EQ(state().Var(Variable::UserPw), c.password) << c.text.toStdString();
    }
}

// kovinit.txt is read as key=value lines with keys matched without regard to case. Lines with an
// empty key or no "=" are skipped, values keep trailing spaces, and a later pbrowser line replaces
// an earlier one. allback ends empty after a line naming a missing file, while kovback keeps
// back.jpg despite the later gone.gif line. The last line ends in a bare "\n".
TEST_F(StartupTest, InitFileSetsViewerAndBackgroundSettings) {
    WriteBytes(InProgram("back.jpg"), "jpg");
    WriteBytes(InProgram("pic.bmp"), "bmp");
    WriteBytes(
        InProgram("kovinit.txt"),
        "Browser=firefox\r\n=ignored\r\nno equals here\r\nhbrowser=viewer.exe \r\npbrowser=a\r\n"
        "pbrowser=b\r\nallback=pic.bmp\r\nallback=missing.jpg\r\nKOVBACK=back.jpg\r\nkovback=gone.gif\n");
    EXPECT_EQ(StartRuntime(runtime, QStringLiteral("x.prc")), StartResult::Running);
    const ViewerSettings& viewer = state().viewer;
    EXPECT_EQ(viewer.browser, QStringLiteral("firefox"));
    EXPECT_EQ(viewer.hbrowser, QStringLiteral("viewer.exe "));
    EXPECT_EQ(viewer.pbrowser, QStringLiteral("b"));
    EXPECT_EQ(viewer.allback, QString());
    EXPECT_EQ(viewer.kovback, QStringLiteral("back.jpg"));
}

// Neither an empty file nor a folder named kovinit.txt stops start-up. Both starts still open the
// process, giving two recorded opens.
TEST_F(StartupTest, EmptyOrUnreadableInitFileChangesNothing) {
    WriteBytes(InProgram("kovinit.txt"), "");
    EXPECT_EQ(StartRuntime(runtime, QStringLiteral("x.prc")), StartResult::Running);
    QFile::remove(InProgram("kovinit.txt"));
    QDir(program.path()).mkdir(QStringLiteral("kovinit.txt"));
    EXPECT_EQ(StartRuntime(runtime, QStringLiteral("x.prc")), StartResult::Running);
    EXPECT_EQ(state().viewer.browser, QString());
    EXPECT_EQ(screen.opened.size(), 2);
}

// The same marker, the program folder path in UTF-8 followed by CRLF, is written to both the temp
// folder and the working directory.
TEST_F(StartupTest, PathMarkersNameTheProgramFolder) {
    StartRuntime(runtime, QStringLiteral("x.prc"));
    const QByteArray expected = program.path().toUtf8() + "\r\n";
    EXPECT_EQ(ReadBytes(temp.filePath(QStringLiteral("_kovpath.dat"))), expected);
    EXPECT_EQ(ReadBytes(current.filePath(QStringLiteral("_kovpath.dat"))), expected);
}

// A "~DB~file~table~name" line selects the body of the named row, records the data set as the
// current one, writes the body into a program-folder file named after the row (replacing its old
// content) and opens that file. This needs the sqlite3 shell on the PATH.
TEST_F(StartupTest, ProcessBodyFromADataSet) {
    // A real data set through the real sqlite3 shell; the runner works in the program folder.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {InProgram("tools.db3")});
    ASSERT_TRUE(shell.waitForStarted());
    shell.write("create table procs(name text, body text);\n"
                "insert into procs values('main', 'caption=from the data set');\n"
                "create table \"my procs\"(name text, body text);\n"
                "insert into \"my procs\" values('o''neil', 'caption=quoted');\n");
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished());
    // This stale content must be overwritten, not appended to.
    WriteBytes(InProgram("main"), "old");
    EXPECT_EQ(StartRuntime(runtime, QStringLiteral("~DB~tools.db3~procs~main")), StartResult::Running);
    EXPECT_EQ(state().sqlText, QStringLiteral("SELECT body FROM procs WHERE name like 'main';"));
    EXPECT_EQ(state().currentDataSet, InProgram("tools.db3"));
    EXPECT_EQ(screen.opened, QStringList{InProgram("main")});
    EXPECT_EQ(ReadBytes(InProgram("main")), "caption=from the data set\n");

    // The prefix is matched without regard to case. A table name with a space is double-quoted in
    // the SQL and the quote in the row name is doubled, while the written file keeps the plain
    // name.
    StartRuntime(runtime, QStringLiteral("~db~tools.db3~my procs~o'neil"));
    EXPECT_EQ(state().sqlText, QStringLiteral("SELECT body FROM \"my procs\" WHERE name like 'o''neil';"));
    EXPECT_EQ(ReadBytes(InProgram("o'neil")), "caption=quoted\n");
}

TEST_F(StartupTest, ProcessBodyFromADataSetThatCannotBeUsedEndsTheStart) {
    // The data set file exists but is empty. The three lines miss the row name, name a data set
    // that does not exist, and give a row name that climbs out with "..". Each returns Failed and
    // opens nothing.
    WriteBytes(InProgram("tools.db3"), "");
    for (const char* line :
         {"~DB~tools.db3~procs", "~DB~missing.db3~procs~main", "~DB~tools.db3~procs~..\\x"}) {
        EXPECT_EQ(StartRuntime(runtime, QLatin1String(line)), StartResult::Failed) << line;
    }
    EXPECT_TRUE(screen.opened.isEmpty());
}

// The empty first entry is skipped and "|" separates commands within an entry. The quit= inside
// the post list calls QuitRuntime again: it records its own Exit but does not restart the post
// lists. So note=1 runs once, note=2 still runs, and two exits are logged.
TEST_F(StartupTest, QuitRunsThePostListsOnceAndEnds) {
    // note= writes into the platform call log so that commands and exits can be compared in one
    // ordered list.
    runtime.dispatcher().RegisterExtraCommand(QStringLiteral("note="), [this](Runtime&, const Command& c) {
        platform.calls << QStringLiteral("note|") + c.argument;
    });
    runtime.dispatcher().RegisterCommand(QStringLiteral("quit="),
                                         [](Runtime& r, const Command&) { QuitRuntime(r); });
    state().postTable = QStringList{QString(), QStringLiteral("note=1|quit="), QStringLiteral("note=2")};
    QuitRuntime(runtime);
    EXPECT_EQ(platform.calls, (QStringList{"note|1", "Exit|0", "note|2", "Exit|0"}));
    EXPECT_TRUE(state().deleteWorkFiles);
}

}  // namespace
}  // namespace kov::test
