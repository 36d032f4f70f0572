/*
 * Tests the core commands registered by RegisterCoreCommands, run one at a time through RunCommand
 * or as "|"-separated lists through RunCommandList. Results are checked in the runtime state, the
 * files of a temporary folder and the calls logged by the scripted platform. FakeScreen stands in
 * for the screen's numbered text boxes and its password box. EventPlatform lets a test run code
 * each time the runtime processes events, as it does during timed waits. The fixture makes one
 * temporary folder both the working directory and the program folder and sends object spec lines
 * to a recorder instead of building widgets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "core/color/ColorSpec.h"
#include "core/commands/CoreCommands.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Startup.h"
#include "core/runtime/Trace.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// A text box exists only after a test or a command sets it, and reading a missing box gives an
// empty string. passwordBox starts non-empty so that a clear can be seen.
class FakeScreen : public ScreenAccess {
public:
    std::map<int, QString> boxes;
    QString passwordBox = QStringLiteral("typed");

    // count and at are used instead of operator[] so that asking about a box never creates it.
    bool HasTextBox(int n) const override { return boxes.count(n) > 0; }
    QString TextBoxText(int n) const override { return boxes.count(n) ? boxes.at(n) : QString(); }
    void SetTextBoxText(int n, const QString& text) override { boxes[n] = text; }
    void SetPasswordBoxText(const QString& text) override { passwordBox = text; }
};

// A platform whose event processing can run something, as a screen event would.
class EventPlatform : public ScriptedPlatform {
public:
    std::function<void()> onEvents;
    // The base call runs first, so the ProcessEvents entry is logged before the hook acts.
    void ProcessEvents() override {
        ScriptedPlatform::ProcessEvents();
        if (onEvents) onEvents();
    }
};

class SystemCommandsTest : public ::testing::Test {
protected:
    SystemCommandsTest() : runtime(platform) {
        savedCurrent = QDir::currentPath();
        QDir::setCurrent(folder.path());  // names with ".\" or "./" stay inside the test's folder
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        RegisterCoreCommands(runtime.dispatcher());
        // Any spec line handed to the object creator is recorded in created, with its bracketed
        // variables already filled in.
        runtime.dispatcher().SetObjectCreator([this](Runtime&, const Command& c) { created << c.text; });
    }
    // Restores the working directory that the constructor replaced.
    ~SystemCommandsTest() override { QDir::setCurrent(savedCurrent); }

    void Run(const QString& list) { runtime.RunCommandList(list); }
    QString Path(const QString& name) const { return folder.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    QByteArray Read(const QString& name) const { return ReadFileBytes(Path(name)); }
    // The texts of the message boxes shown so far.
    QStringList Messages() const {
        // Takes the third "|" field of each "MessageBox|title|text|..." call, which holds the
        // message text.
        QStringList texts;
        for (const QString& call : platform.CallsTo(QStringLiteral("MessageBox|")))
            texts << call.section(QLatin1Char('|'), 2, 2);
        return texts;
    }
    // Return references, so tests can also set state directly.
    QString& Var(Variable v) { return runtime.state().Var(v); }
    QString& Mem(int n) { return runtime.state().Mem(n); }

    QTemporaryDir folder;
    QString savedCurrent;
    EventPlatform platform;
    FakeScreen screen;
    Runtime runtime;
    QStringList created;
};

// cmdspec= stores its trimmed argument as a "label|commands" entry. cmd= finds an entry by label,
// by one-based position, or in a numbered slot. Out-of-range numbers and empty slots run nothing.
TEST_F(SystemCommandsTest, CmdRunsEntriesByLabelNumberAndSlot) {
    runtime.RunCommand(QStringLiteral("cmdspec= save|msgbox=saved "));
    runtime.RunCommand(QStringLiteral("cmdspec=next|msgbox=second"));
    ASSERT_EQ(runtime.state().commandTable, (QStringList{"save|msgbox=saved", "next|msgbox=second"}));
    const struct {
        const char* command;
        QStringList messages;
    } cases[] = {
        {"cmd=save", {"saved"}}, {"cmd=NEXT", {"second"}},  // labels match without regard to case
        {"cmd=2", {"second"}},   {"cmd=3", {}},
        {"cmd=0", {}},           {"cmd=100", {}},  // the timeout slot is still empty
    };
    for (const auto& c : cases) {
        platform.calls.clear();
        runtime.RunCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(Messages(), c.messages) << c.command;
    }

    // An entry with an empty label runs for every cmd= that reaches the label rule.
    runtime.state().commandTable.append(QStringLiteral("|msgbox=any"));
    platform.calls.clear();
    runtime.RunCommand(QStringLiteral("cmd=4"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("any")});

    // A slot set directly is run by cmd= with the same number.
    runtime.state().SetCommandSlot(400, QStringLiteral("msgbox=added"));
    platform.calls.clear();
    runtime.RunCommand(QStringLiteral("cmd=400"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("added")});
}

// When the entry's body is a spec line, [table] is replaced by the Table variable and the line
// goes to the object creator; no message box appears.
TEST_F(SystemCommandsTest, CmdHandsAStoredSpecLineToTheObjectCreator) {
    runtime.state().commandTable = {QStringLiteral("newbutton|butnspec=ok,[table],green")};
    Var(Variable::Table) = QStringLiteral("customers");
    runtime.RunCommand(QStringLiteral("cmd=newbutton"));
    EXPECT_EQ(created, QStringList{QStringLiteral("butnspec=ok,customers,green")});
    EXPECT_TRUE(Messages().isEmpty());
}

// timeout= takes minutes.seconds, then ";", then "/"-separated commands. Those commands are stored
// in slot 100 as a "|" list and run after the wait. The wait is measured in elapsed time while
// processing events, so a deadline past midnight still ends.
TEST_F(SystemCommandsTest, TimeoutWaitsElapsedTimeWhileHandlingEvents) {
    platform.now = QDateTime(QDate(2026, 12, 13), QTime(23, 59, 55));  // the deadline falls after midnight
    // A stored spec line that holds "100" does not take the timed commands' place.
    runtime.state().commandTable = {QStringLiteral("wide|butnspec=ok,green,1000")};
    // "0.1" is read as 0 minutes and 10 seconds, so the wait must run about 10000 ms.
    Run(QStringLiteral("timeout=0.1;msgbox=a/msgbox=b"));
    EXPECT_EQ(Messages(), (QStringList{"a", "b"}));
    EXPECT_TRUE(created.isEmpty());
    // The platform's clock is in milliseconds; this bound pins the end of the wait to within 100
    // ms of the deadline.
    EXPECT_GE(platform.elapsed, 10000);
    EXPECT_LT(platform.elapsed, 10100);
    EXPECT_FALSE(platform.CallsTo(QStringLiteral("ProcessEvents")).isEmpty());
    EXPECT_EQ(runtime.state().CommandEntry(100), QStringLiteral("msgbox=a|msgbox=b"));

    // Refused: no ";", 60 seconds or more, 60 minutes or more (99999 included).
    platform.calls.clear();
    platform.elapsed = 0;
    // These are refused: a missing ";", "0.6" (60 seconds), "1.75" (75 seconds), "60" (60 minutes)
    // and both larger values. They log no call at all, not even an event pass.
    for (const char* bad : {"timeout=0.1", "timeout=0.6;msgbox=x", "timeout=1.75;msgbox=x",
                            "timeout=60;msgbox=x", "timeout=99999;msgbox=x", "timeout=100000;msgbox=x"})
        Run(QString::fromLatin1(bad));
    EXPECT_TRUE(platform.calls.isEmpty()) << platform.calls.join(QLatin1Char('\n')).toStdString();

    // 1.5 is one minute and fifty seconds.
    Run(QStringLiteral("timeout=1.5;msgbox=c"));
    // elapsed was reset to 0 above, so 1 minute plus 50 seconds gives exactly 110000 ms.
    EXPECT_EQ(platform.elapsed, 110000);
}

TEST_F(SystemCommandsTest, QuitWhileWaitingEndsTheWait) {
    // After a second of waiting, a quit= arrives as if from a screen event.
    platform.onEvents = [this] {
        if (platform.elapsed >= 1000) runtime.RunCommand(QStringLiteral("quit="));
    };
    Run(QStringLiteral("timeout=59.5;msgbox=late"));
    // The wait stops soon after the quit, the stored message never shows, and the exit code is 0.
    EXPECT_LT(platform.elapsed, 2000);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(platform.exitCode, 0);
}

TEST_F(SystemCommandsTest, PauseSleepsWholeAndFractionalSeconds) {
    // Only 1.5 and 2 sleep, for 1500 and 2000 ms; -5, 0.4 and a non-number sleep not at all.
    // pause= blocks without processing events.
    Run(QStringLiteral("pause=1.5|pause=-5|pause=0.4|pause=x|pause=2"));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("Sleep")), (QStringList{"Sleep|1500", "Sleep|2000"}));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("ProcessEvents")).isEmpty());
}

// A leading number names a text box, and a missing box shows nothing. "@@" makes a number literal.
// Leading spaces are dropped and "\n" becomes CRLF, giving "hello\r\nworld". A doubled single
// quote becomes one quote, and a name of an existing file shows that file's text.
TEST_F(SystemCommandsTest, MessageBoxTextBoxesFilesAndEscapes) {
    screen.boxes[3] = QStringLiteral("box three");
    Write(QStringLiteral("note.txt"), "from a file");
    const struct {
        const char* command;
        QStringList messages;
    } cases[] = {
        {"msgbox=3", {"box three"}}, {"msgbox=1", {}},  // the box number is read from no character at all
        {"msgbox=5 apples", {}},                        // there is no text box 5
        {"msgbox=@@3", {"3"}},       {"msgbox=  hello\\n world", {"hello\r\nworld"}},
        {"msgbox=it''s", {"it's"}},  {"msgbox=note.txt", {"from a file"}},
    };
    for (const auto& c : cases) {
        platform.calls.clear();
        runtime.RunCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(Messages(), c.messages) << c.command;
    }
}

TEST_F(SystemCommandsTest, InputPromptAndPhone) {
    // The queued answer is consumed by the first input box; once answers run out, a box counts as
    // cancelled.
    platform.Answer(QStringLiteral("typed text"));
    Run(QStringLiteral("inbox= Your name?"));
    // inbox= keeps the prompt's leading space and titles the box "KOV Input"; the answer goes to
    // mem0.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("InputBox")), QStringList{"InputBox|KOV Input| Your name?|"});
    EXPECT_EQ(Mem(0), QStringLiteral("typed text"));
    Run(QStringLiteral("inputbox=again"));  // no answer left: cancelled
    // The expected title for inputbox= is the text mem0 held at the time. Cancelling leaves mem0
    // empty.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("InputBox")).last(),
              QStringLiteral("InputBox|typed text|again|"));
    EXPECT_EQ(Mem(0), QString());

    // promptin= turns each "@@" into "|" to build a file-type filter.
    Run(QStringLiteral("promptin=Text files@@*.txt@@All files@@*.*"));
    EXPECT_EQ(Var(Variable::Prompt), QStringLiteral("Text files|*.txt|All files|*.*"));

    // The number is trimmed before the call. mem0 reads "Dialing..." and the expected error box is
    // then shown.
    Run(QStringLiteral("phone= 555 0100 "));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("PlaceCall")), QStringList{"PlaceCall|555 0100"});
    EXPECT_EQ(Mem(0), QStringLiteral("Dialing..."));
    EXPECT_EQ(Messages(), QStringList{"Error connecting to number:  'PhoneDailer not installed?"});
}

TEST_F(SystemCommandsTest, UserAndPasswordVariablesStayOutOfTheTrace) {
    QStringList trace;
    Trace::SetOn(true);
    Trace::SetSink([&trace](const QString& line) { trace << line; });
    // user= trims and lower-cases, userpw= lower-cases, and password= trims but keeps case.
    // Neither secret may reach the trace, even when [password] is filled into a message.
    Run(QStringLiteral("user= Alice |userpw=S3cret|password= Hidden1 |msgbox=@@[password]"));
    Trace::SetOn(false);
    Trace::SetSink({});
    EXPECT_EQ(Var(Variable::User), QStringLiteral("alice"));
    EXPECT_EQ(Var(Variable::UserPw), QStringLiteral("s3cret"));
    EXPECT_EQ(Var(Variable::Password), QStringLiteral("Hidden1"));
    const QString all = trace.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.isEmpty());
    EXPECT_FALSE(all.contains(QStringLiteral("Hidden1"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("s3cret"), Qt::CaseInsensitive)) << all.toStdString();

    // Empty or blank values leave the stored ones in place; only passclr= clears the password, in
    // the variable and in the screen's password box.
    Run(QStringLiteral("user=|password=   "));  // empty values change nothing
    EXPECT_EQ(Var(Variable::User), QStringLiteral("alice"));
    EXPECT_EQ(Var(Variable::Password), QStringLiteral("Hidden1"));
    Run(QStringLiteral("passclr="));
    EXPECT_EQ(Var(Variable::Password), QString());
    EXPECT_EQ(screen.passwordBox, QString());
    // Empties the trace's secret list so later tests start without it.
    Trace::SetSecrets({});
}

TEST_F(SystemCommandsTest, KillDeletesNamedFilesOnly) {
    Write(QStringLiteral("a.tmp"), "a");
    Write(QStringLiteral("b.tmp"), "b");
    Write(QStringLiteral("c.tmp"), "c");
    Write(QStringLiteral("keep.tmp"), "k");
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    Write(QStringLiteral("sub/inner.tmp"), "i");
    // kill= takes a ";" list, skips missing and empty names, and leaves folders alone. "2" names
    // neither a text box nor a file here, so it deletes nothing.
    Run(QStringLiteral("kill=a.tmp;missing.tmp;;b.tmp|kill=sub|kill=2"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.tmp"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("b.tmp"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("sub/inner.tmp"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("keep.tmp"))));

    screen.boxes[2] = QStringLiteral("c.tmp");  // a number that names a text box takes its list
    Run(QStringLiteral("kill=2"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("c.tmp"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("keep.tmp"))));
}

TEST_F(SystemCommandsTest, CopyRenameAndAppend) {
    Write(QStringLiteral("a.txt"), "alpha");
    Write(QStringLiteral("b.txt"), "beta");
    // Copying onto the same name, onto a name that differs only in case, with no target, or from a
    // missing source changes no file.
    Run(QStringLiteral("copy=a.txt;a.txt|copy=a.txt;A.TXT|copy=a.txt|copy=missing.txt;x.txt"));
    EXPECT_EQ(Read(QStringLiteral("a.txt")), "alpha");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));

    screen.boxes[4] = Path(QStringLiteral("c.txt"));
    // "4" names text box 4, so its text is the target path. A later copy replaces an existing
    // target.
    Run(QStringLiteral("copy=a.txt;4|copy=b.txt;a.txt"));
    EXPECT_EQ(Read(QStringLiteral("c.txt")), "alpha");
    EXPECT_EQ(Read(QStringLiteral("a.txt")), "beta");                 // an existing target is replaced
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);  // no copy left half-way

    // The second rename is refused because b.txt exists, so d.txt and b.txt keep their contents.
    Run(QStringLiteral("ren=c.txt;d.txt|ren=d.txt;b.txt"));  // never over an existing file
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("c.txt"))));
    EXPECT_EQ(Read(QStringLiteral("d.txt")), "alpha");
    EXPECT_EQ(Read(QStringLiteral("b.txt")), "beta");

    // append= writes to the first name the sources in order, each followed by CRLF, and skips
    // missing ones.
    Run(QStringLiteral("append=all.txt;b.txt;missing.txt;d.txt"));
    EXPECT_EQ(Read(QStringLiteral("all.txt")), "beta\r\nalpha\r\n");
}

TEST_F(SystemCommandsTest, ScriptedListsFromArgumentsFilesAndTextBoxes) {
    auto& table = runtime.state().commandTable;
    // xrun= runs each line of its argument, split on CRLF or LF.
    runtime.RunCommand(QStringLiteral("xrun= cmdspec=x1\r\ncmdspec=x2\n"));
    EXPECT_EQ(table, (QStringList{"x1", "x2"}));

    table.clear();
    Write(QStringLiteral("run.txt"), "cmdspec=f1\r\n\r\ncmdspec=f2\r\ncmdspec=f3");
    // The file name is matched without regard to case. Blank lines are skipped, a last line
    // without a break still runs, and a missing file runs nothing.
    Run(QStringLiteral("filerun=RUN.TXT|filerun=missing.txt"));
    EXPECT_EQ(table, (QStringList{"f1", "f2", "f3"}));

    table.clear();
    screen.boxes[2] = QStringLiteral("cmdspec=t1\ncmdspec=t2|cmdspec=t3|");
    // A box's text is split on newlines and "|", empty pieces are skipped, and a missing box runs
    // nothing.
    Run(QStringLiteral("textrun=2|textrun=7"));
    EXPECT_EQ(table, (QStringList{"t1", "t2", "t3"}));
}

TEST_F(SystemCommandsTest, XbatRunsLinesUpToTheLimitAndRefusesBinaries) {
    auto& table = runtime.state().commandTable;
    QByteArray many;
    for (int i = 1; i <= 1005; ++i) many += "cmdspec=" + QByteArray::number(i) + "\r\n";
    Write(QStringLiteral("many.bat"), many);
    // Of 1005 lines only the first 1000 run.
    Run(QStringLiteral("xbat=many.bat"));
    ASSERT_EQ(table.size(), 1000);
    EXPECT_EQ(table.last(), QStringLiteral("1000"));

    table.clear();
    // The blank line ends the batch, so cmdspec=c never runs. In tail.bat the last line has no
    // line break and does not run.
    Write(QStringLiteral("short.bat"), "cmdspec=a\r\ncmdspec=b\r\n\r\ncmdspec=c\r\n");
    Write(QStringLiteral("tail.bat"), "cmdspec=d\ncmdspec=no break");
    // The literal is split so that "E" is not taken into the "\x7f" hex escape. The size minus one
    // keeps the embedded NUL and drops the terminator. The NUL makes xbat= refuse the whole file,
    // so not even its first line runs.
    static const char binary[] =
        "cmdspec=bin\r\n\0\x7f"
        "ELF\r\ncmdspec=bin2\r\n";
    Write(QStringLiteral("binary.bat"), QByteArray(binary, sizeof binary - 1));
    Run(QStringLiteral("xbat=short.bat|xbat=tail.bat|xbat=binary.bat|xbat=missing.bat"));
    EXPECT_EQ(table, (QStringList{"a", "b", "d"}));
}

// quit=, whatever its argument, and xquit=now log a plain exit. The other xquit= forms, matched
// after trimming and without regard to case, and logoff= and forcelogoff= log MachineControl with
// codes 0 to 3 instead. Every form sets deleteWorkFiles.
TEST_F(SystemCommandsTest, QuitAndMachineActionsGoThroughThePlatform) {
    const struct {
        const char* command;
        QStringList calls;
    } cases[] = {
        {"quit=", {"Exit|0"}},
        {"xquit=now", {"Exit|0"}},
        {"quit=reboot", {"Exit|0"}},  // only xquit= has the machine forms
        {"xquit=logoff", {"MachineControl|0"}},
        {"logoff=", {"MachineControl|0"}},
        {"xquit= Force ", {"MachineControl|1"}},
        {"forcelogoff=", {"MachineControl|1"}},
        {"xquit=reboot", {"MachineControl|2"}},
        {"xquit=shutdown", {"MachineControl|3"}},
    };
    for (const auto& c : cases) {
        platform.calls.clear();
        runtime.state().deleteWorkFiles = false;
        runtime.RunCommand(QString::fromLatin1(c.command));
        QStringList seen = platform.CallsTo(QStringLiteral("Exit"));
        seen << platform.CallsTo(QStringLiteral("MachineControl"));
        EXPECT_EQ(seen, c.calls) << c.command;
        EXPECT_TRUE(runtime.state().deleteWorkFiles) << c.command;
    }
}

// After quit= the post table still runs, but the rest of the list does not, so keep.txt survives.
TEST_F(SystemCommandsTest, NothingRunsAfterQuit) {
    Write(QStringLiteral("keep.txt"), "k");
    runtime.state().postTable = {QStringLiteral("msgbox=post")};
    Run(QStringLiteral("quit=|kill=keep.txt|msgbox=late"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("post")});
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("keep.txt"))));
}

TEST_F(SystemCommandsTest, DialogHandOvers) {
    Mem(0) = QStringLiteral("before");
    Var(Variable::Prompt) = QStringLiteral("abc");
    // With every dialog cancelled mem0 is kept, but Prompt is reset to the all-files filter.
    Run(QStringLiteral("colors=|fonts=|open=|printers="));  // every dialog cancelled
    EXPECT_EQ(Mem(0), QStringLiteral("before"));
    EXPECT_EQ(Var(Variable::Prompt), QStringLiteral("All files|*.*"));

    // Answers are consumed in order by the next dialogs shown.
    for (const char* answer : {"#255", "Liberation Sans;12;1;0", "/data/reports/sales.csv", "Office Printer"})
        platform.Answer(QString::fromLatin1(answer));
    Run(QStringLiteral("colors="));
    // colors= stores the chosen color as ColorToHexText gives it. fonts= keeps only the name
    // before the first ";".
    EXPECT_EQ(Mem(0), ColorToHexText(255));
    Run(QStringLiteral("fonts="));
    EXPECT_EQ(Mem(0), QStringLiteral("Liberation Sans"));
    Run(QStringLiteral("open="));
    // open= puts the full path in mem0 and the file name in Name; printers= puts the printer in
    // both mem0 and Prompt.
    EXPECT_EQ(Mem(0), QStringLiteral("/data/reports/sales.csv"));
    EXPECT_EQ(Var(Variable::Name), QStringLiteral("sales.csv"));
    Run(QStringLiteral("printers="));
    EXPECT_EQ(Mem(0), QStringLiteral("Office Printer"));
    EXPECT_EQ(Var(Variable::Prompt), QStringLiteral("Office Printer"));
}

TEST_F(SystemCommandsTest, WaveSounds) {
    Write(QStringLiteral("ding.wav"), "RIFF");
    Write(QStringLiteral("tune.Mp3"), "ID3");
    Write(QStringLiteral("song.ogg"), "OggS");
    const QString ding = Path(QStringLiteral("ding.wav"));
    // A "2;" prefix plays once, like no prefix. A missing file, and a "2" glued to the name, play
    // nothing. Names resolve against the program folder.
    Run(QStringLiteral("playwave=2;ding.wav|playwave=ding.wav|playwave=missing.wav|playwave=2ding.wav"));
    // playloop= plays in a loop and playstop= stops it. plays= waits for an mp3 but does nothing
    // with an ogg.
    Run(QStringLiteral("playloop=ding.wav|playstop=|plays=tune.Mp3|plays=song.ogg"));
    EXPECT_EQ(platform.calls, (QStringList{"PlayWave|" + ding + "|once", "PlayWave|" + ding + "|once",
                                           "PlayWave|" + ding + "|loop", "StopWave",
                                           "PlaySoundAndWait|" + Path(QStringLiteral("tune.Mp3"))}));

    platform.calls.clear();
    // With no file given, the open dialog lists the sound types; being cancelled, it is the only
    // call.
    Run(QStringLiteral("plays="));  // no file: the open dialog, cancelled
    EXPECT_EQ(platform.calls.size(), 1);
    EXPECT_TRUE(platform.calls.value(0).startsWith(
        QStringLiteral("OpenFileDialog|Open|Sound files|*.wav;*.mp3;*.mid;*.wma|")));
}

// plays= waits for the end of every sound it plays; the ending, upper-cased, says how it plays, and
// the media command texts go to the trace only. A wave needs an output device.
TEST_F(SystemCommandsTest, PlaySoundFileByEnding) {
    // Only trace lines starting with "media: " are kept, and the prefix is removed.
    QStringList trace;
    Trace::SetOn(true);
    Trace::SetSink([&trace](const QString& line) {
        if (line.startsWith(QLatin1String("media: "))) trace << line.mid(7);
    });
    struct Case {
        const char* file;
        int outputs;
        bool plays;
        QStringList media;  // "%" stands for the path
    };
    // A wave with no output device is skipped, while an mp3 plays even without one. Each ending
    // has its own media texts, and mid adds a time-format line first.
    const Case cases[] = {
        {"with blank.wav", 1, true, {}},
        {"quiet.WAV", 0, false, {}},
        {"tune.mP3", 1, true, {"open % type MPEGVideo alias myDevice", "play myDevice wait", "close myDevice"}},
        {"tune.mP3", 0, true, {"open % type MPEGVideo alias myDevice", "play myDevice wait", "close myDevice"}},
        {"song.mid", 1, true,
         {"set % time format ms", "open % alias myDevice", "play myDevice wait", "close myDevice"}},
        {"song.Wma", 1, true, {"open % alias myDevice", "play myDevice wait", "close myDevice"}},
        {"song.ogg", 1, false, {}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.file);
        Write(name, "data");
        platform.calls.clear();
        trace.clear();
        platform.soundOutputs = c.outputs;
        Run(QStringLiteral("plays=") + name);
        const QStringList expected = c.plays ? QStringList{"PlaySoundAndWait|" + Path(name)} : QStringList{};
        EXPECT_EQ(platform.calls, expected) << c.file;
        QStringList media;
        // Copies line because replace changes the string in place.
        for (const QString& line : c.media) media << QString(line).replace(QLatin1Char('%'), Path(name));
        EXPECT_EQ(trace, media) << c.file;
    }
    Trace::SetOn(false);
    Trace::SetSink({});

    platform.calls.clear();
    platform.soundOutputs = 0;
    // With no output device neither wave command plays, and a missing mp3 plays nothing.
    Run(QStringLiteral("playwave=with blank.wav|playloop=with blank.wav|plays=missing.mp3"));
    EXPECT_TRUE(platform.calls.isEmpty()) << platform.calls.join(QLatin1Char(',')).toStdString();
}

TEST_F(SystemCommandsTest, BrowserChoosesTheViewerByType) {
    Write(QStringLiteral("page.htm"), "<html>");
    Write(QStringLiteral("notes.txt"), "text");
    Write(QStringLiteral("viewer.sh"), "#!/bin/sh\n");
    // The script gets owner execute rights so it counts as a runnable viewer.
    QFile::setPermissions(Path(QStringLiteral("viewer.sh")), QFile::ReadOwner | QFile::ExeOwner);
    runtime.state().viewer.hbrowser = QStringLiteral("viewer.sh");
    runtime.state().viewer.pbrowser = QStringLiteral("missing.exe");

    // The htm page goes to the hbrowser viewer with the folder as its working directory. The text
    // file goes to OpenDocument while pbrowser names a program that does not exist. The missing
    // page logs nothing and leaves Extent at "txt".
    Run(QStringLiteral("browser=page.htm|browser=notes.txt|browser=missing.htm"));
    EXPECT_EQ(platform.calls, (QStringList{"StartProgram|" + Path(QStringLiteral("viewer.sh")) + "|" +
                                               Path(QStringLiteral("page.htm")) + "|normal|" + folder.path(),
                                           "OpenDocument|" + Path(QStringLiteral("notes.txt"))}));
    EXPECT_EQ(Var(Variable::Extent), QStringLiteral("txt"));
}

TEST_F(SystemCommandsTest, ParspecSplitsPathsFromTheProgramFolder) {
    // The argument is trimmed. Drive takes "c:" and Path the folder part; Root ends at the first
    // dot, so Extent keeps "final.txt".
    Run(QStringLiteral("parspec= c:\\data\\report.final.txt "));
    EXPECT_EQ(Var(Variable::Drive), QStringLiteral("c:"));
    EXPECT_EQ(Var(Variable::Path), QStringLiteral("\\data"));
    EXPECT_EQ(Var(Variable::Root), QStringLiteral("report"));
    EXPECT_EQ(Var(Variable::Extent), QStringLiteral("final.txt"));
    // A relative name is joined to the program folder with "/" in place of "\".
    Run(QStringLiteral("parspec=sub\\a.csv"));
    EXPECT_EQ(Var(Variable::Path), folder.path() + QStringLiteral("/sub"));
    EXPECT_EQ(Var(Variable::Name), QStringLiteral("a.csv"));
}

}  // namespace
}  // namespace kov::test
