/*
 * Drives the dialog command through a ScriptedPlatform that records each platform call as a
 * '|'-joined string and replays queued answers, so each test checks both what ShowDialog returns
 * and what the platform was asked. The fixture points the runtime at a temporary program folder,
 * so relative names in mem0 or [prompt] resolve to files the tests write there. State in mem0,
 * [prompt] and the runtime carries from one ShowDialog call to the next, which is why the case
 * tables run in order and later rows depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "core/color/ColorSpec.h"
#include "core/commands/CoreCommands.h"
#include "core/commands/DialogCommands.h"
#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

using dialogs::ShowDialog;

// Each test gets a fresh temporary folder, platform and runtime, so queued answers, recorded calls
// and remembered choices never carry from one test to another.
class DialogTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder and platform exist before runtime takes
    // the platform here; core commands are registered so that command lists and answers run as
    // items, such as mvarin=, can execute.
    DialogTest() : runtime(platform) {
        runtime.SetProgramFolder(folder.path());
        RegisterCoreCommands(runtime.dispatcher());
    }

    // These return references into the runtime state, so a test can both seed a value before a
    // dialog and read what the dialog left behind.
    QString& Mem0() { return runtime.state().Mem(0); }
    QString& Prompt() { return runtime.state().Var(Variable::Prompt); }
    // Dialogs report absolute paths inside the program folder, so expectations are built through
    // this rather than from bare names.
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime;
};

// What each mode hands over after an answer or a cancel (an empty answer cancels).
TEST_F(DialogTest, HandOverOfEveryChoosingMode) {
    // One row per dialog call: the mode number, mem0 and [prompt] before it, the queued answer,
    // and what mem0, [prompt] and the return value must be afterwards.
    struct Case {
        int mode;
        const char* promptBefore;
        const char* mem0Before;
        const char* answer;
        const char* mem0After;
        const char* promptAfter;
        bool chosen;
    };
    // Worked values: mode 1 turns the answer #255 into &H000000FF& in mem0, 255 being FF padded to
    // eight hex digits; mode 2 keeps only the first ';' field of the font answer; on a cancel mode
    // 4 leaves mem0 alone while mode 5 empties it, and both replace a filter prompt under four
    // characters with All files|*.*.
    const Case cases[] = {
        {1, "p", "m", "#255", "&H000000FF&", "p", true},
        {1, "p", "m", "", "m", "p", false},
        {2, "p", "m", "Tahoma;10;0;0", "Tahoma", "p", true},
        {2, "p", "m", "", "m", "p", false},
        // A filter shorter than 4 characters offers every file; a cancel leaves mem0's marker word.
        {4, "abc", "memonly", "", "memonly", "All files|*.*", false},
        {4, "abcd", "readonly", "/data/a.txt", "/data/a.txt", "abcd", true},
        {5, "", "old", "", "", "All files|*.*", false},
        {5, "Text|*.txt", "old", "/data/new.txt", "/data/new.txt", "Text|*.txt", true},
        // Find file: [prompt] takes the name chosen, mem0 stays.
        {10, "p", "m", "/bin/tool.sh", "m", "/bin/tool.sh", true},
    };
    // Rows run in table order against one runtime, so the file chosen by an earlier row is what
    // later rows' dialogs propose.
    for (const Case& c : cases) {
        Prompt() = QLatin1String(c.promptBefore);
        Mem0() = QLatin1String(c.mem0Before);
        platform.Answer(QLatin1String(c.answer));
        // Each failure message names the mode and the answer, since several rows share a mode.
        EXPECT_EQ(ShowDialog(runtime, c.mode), c.chosen) << c.mode << " " << c.answer;
        EXPECT_EQ(Mem0(), QLatin1String(c.mem0After)) << c.mode << " " << c.answer;
        EXPECT_EQ(Prompt(), QLatin1String(c.promptAfter)) << c.mode << " " << c.answer;
    }
    // Only the mode 4 choice set the name variable; the later mode 5 choice of /data/new.txt left
    // it at a.txt.
    EXPECT_EQ(runtime.state().Var(Variable::Name), QStringLiteral("a.txt"));  // the open dialog split it
    // The last open-file call comes from the mode 10 row: it offers its own executable filter and
    // proposes /data/new.txt, the file chosen by the mode 5 row just before.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("OpenFileDialog")).last(),
              QStringLiteral("OpenFileDialog|Open|Executables *.exe|*.exe;*.msi;*.cmd;*.bat|/data/new.txt"));
}

// One state serves every dialog: the last chosen file name is proposed next and is what modes 9
// and 10 leave after a cancel; the colour dialog starts from the colour chosen last.
TEST_F(DialogTest, TheLastChoiceIsProposedNext) {
    // Four characters or more, so the open dialogs keep this filter instead of switching to the
    // all-files default.
    Prompt() = QStringLiteral("All files|*.*");
    // An empty answer cancels, so this first open chooses nothing and the second open still
    // proposes the program folder.
    platform.Answer(QString());
    ShowDialog(runtime, dialogs::kOpen);
    platform.Answer(QStringLiteral("/data/first.txt"));
    ShowDialog(runtime, dialogs::kOpen);
    platform.Answer(QString());
    ShowDialog(runtime, dialogs::kSave);
    platform.Answer(QString());
    ShowDialog(runtime, dialogs::kFindFile);
    // Find file cancelled with nothing typed falls back to the last chosen name.
    EXPECT_EQ(Prompt(), QStringLiteral("/data/first.txt"));
    // Cleared so the next check proves the find-computer mode wrote [prompt] itself rather than
    // leaving the old value.
    Prompt().clear();
    ShowDialog(runtime, dialogs::kFindComputer);
    EXPECT_EQ(Prompt(), QStringLiteral("/data/first.txt"));
    // The three open calls (two opens, then find file) come first and the single save call last,
    // so index 2 is find file and index 3 is save.
    const QStringList files = platform.CallsTo(QStringLiteral("OpenFileDialog")) +
                              platform.CallsTo(QStringLiteral("SaveFileDialog"));
    ASSERT_EQ(files.size(), 4);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(files[i].endsWith(QLatin1Char('|') + folder.path())) << i;
    for (int i = 2; i < 4; ++i) EXPECT_TRUE(files[i].endsWith(QStringLiteral("|/data/first.txt"))) << files[i].toStdString();

    // Only one answer is queued: the first colour dialog starts from 0 and takes 65280, and the
    // second, unanswered, starts from that choice.
    platform.Answer(QStringLiteral("#65280"));
    ShowDialog(runtime, dialogs::kColor);
    ShowDialog(runtime, dialogs::kColor);
    EXPECT_EQ(platform.CallsTo(QStringLiteral("ColorDialog")),
              (QStringList{QStringLiteral("ColorDialog|0"), QStringLiteral("ColorDialog|65280")}));
}

// A cancelled printer dialog ends the command with its error; the next item of the list still runs.
TEST_F(DialogTest, CancelledPrinterEndsTheCommand) {
    Mem0() = QStringLiteral("before");
    // The printer mode reports a cancel by throwing rather than by returning false.
    EXPECT_THROW(ShowDialog(runtime, dialogs::kPrinter), dialogs::CancelSelected);
    // As a list item the throw ends only printers=; the mvarin= item after it still stores "went
    // on" in mem1, and mem0 keeps its value because the cancelled dialog wrote nothing.
    runtime.RunCommandList(QStringLiteral("printers=|mvarin=1;@@went on"));
    EXPECT_EQ(Mem0(), QStringLiteral("before"));
    EXPECT_EQ(runtime.state().Mem(1), QStringLiteral("went on"));
    // A second cancel checks the text the exception carries.
    try {
        ShowDialog(runtime, dialogs::kPrinter);
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Cancel was selected");
    }
}

// The dialogs that choose nothing; the machine is only ever asked after a Yes.
TEST_F(DialogTest, SystemDialogs) {
    // Five bytes, so the Properties facts can be checked for an exact size.
    WriteFileBytes(Path(QStringLiteral("notes.txt")), "12345");
    struct Case {
        int mode;
        const char* answer;  // nullptr: the dialog asks nothing
        QStringList calls;
    };
    const Case cases[] = {
        {15, "no", {"MessageBox|Restart|Do you want to restart the computer now?|yesno|question"}},
        {15, "yes", {"MessageBox|Restart|Do you want to restart the computer now?|yesno|question",
                     "MachineControl|2"}},
        {17, "no", {"MessageBox|Shut Down|Do you want to shut down the computer now?|yesno|question"}},
        {17, "yes", {"MessageBox|Shut Down|Do you want to shut down the computer now?|yesno|question",
                     "MachineControl|3"}},
        {9, nullptr, {}},
        {12, nullptr, {}},
        {11, nullptr, {}},  // no such mode
        {16, "", {"InputBox|Run|Type the name of a program, folder, document or command, and it will be opened.|"}},
    };
    for (const Case& c : cases) {
        // Cleared per row, so each row's expected list holds only what that mode asked.
        platform.calls.clear();
        // With no queued answer the row expects no prompting call at all.
        if (c.answer) platform.Answer(QLatin1String(c.answer));
        // None of these modes chooses anything, so each returns false even after a Yes that
        // reached the machine.
        EXPECT_FALSE(ShowDialog(runtime, c.mode));
        EXPECT_EQ(platform.calls, c.calls) << c.mode;
    }

    // Run hands the answer to RunItem: here a command.
    platform.Answer(QStringLiteral("mvarin=2;@@ran"));
    // The answer is run as an item, so this mvarin= command stores "ran" in mem2.
    ShowDialog(runtime, dialogs::kRun);
    EXPECT_EQ(runtime.state().Mem(2), QStringLiteral("ran"));

    // About names the system, Qt and the program.
    platform.calls.clear();
    // About asks exactly one message box, whose text includes the running Qt version taken from
    // qVersion().
    ShowDialog(runtime, dialogs::kAbout);
    ASSERT_EQ(platform.calls.size(), 1);
    EXPECT_TRUE(platform.calls[0].startsWith(QStringLiteral("MessageBox|About|"))) << platform.calls[0].toStdString();
    EXPECT_TRUE(platform.calls[0].contains(QStringLiteral("Qt ") + QLatin1String(qVersion())));

    // Properties: the file manager when it answers, else the facts box.
    Mem0() = QStringLiteral("notes.txt");
    platform.calls.clear();
    // While the file manager answers, only ShowItemProperties is called, with the mem0 name
    // resolved into the program folder, and the name is copied into [prompt].
    platform.fileManagerAnswers = true;
    ShowDialog(runtime, dialogs::kProperties);
    EXPECT_EQ(Prompt(), QStringLiteral("notes.txt"));
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("ShowItemProperties|") + Path(QStringLiteral("notes.txt"))});
    platform.fileManagerAnswers = false;
    // Without it the same file is described in a Properties message box with lines for name, size
    // in bytes and permissions.
    ShowDialog(runtime, dialogs::kProperties);
    ASSERT_EQ(platform.CallsTo(QStringLiteral("MessageBox|Properties|")).size(), 1);
    const QString facts = platform.CallsTo(QStringLiteral("MessageBox|Properties|")).value(0);
    EXPECT_TRUE(facts.contains(QStringLiteral("Name: notes.txt\n"))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QStringLiteral("Size: 5 bytes\n"))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QStringLiteral("Permissions: rw"))) << facts.toStdString();
}

// [prompt] names the icon file and mem0 receives the chosen index: the answer cancel returns false
// and leaves mem0, while 2 returns true and stores it.
TEST_F(DialogTest, PickIcon) {
    WriteFileBytes(Path(QStringLiteral("app.ico")), "icon bytes");
    Prompt() = QStringLiteral("app.ico");
    Mem0() = QStringLiteral("m");
    platform.Answer(QStringLiteral("cancel"));
    EXPECT_FALSE(ShowDialog(runtime, dialogs::kPickIcon));
    EXPECT_EQ(Mem0(), QStringLiteral("m"));
    platform.Answer(QStringLiteral("2"));
    EXPECT_TRUE(ShowDialog(runtime, dialogs::kPickIcon));
    EXPECT_EQ(Mem0(), QStringLiteral("2"));
    // The icon file is passed resolved into the program folder, as with Properties.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("IconDialog")).value(0),
              QStringLiteral("IconDialog|") + Path(QStringLiteral("app.ico")));
}

// An error inside a dialog call is shown in the warning box, and the command goes on without a result.
TEST_F(DialogTest, ErrorsInsideADialogGoToTheWarningBox) {
    Mem0() = QStringLiteral("m");
    // Each row names a file that does not exist, in [prompt] for the icon mode and in mem0 for
    // properties, together with the operation name the warning must cite.
    for (const auto& [mode, prompt, mem0, operation] :
         {std::tuple{13, "missing.ico", "m", "CD_PickIcon"}, {14, "", "missing.txt", "CD_ShowProperties"}}) {
        platform.calls.clear();
        Prompt() = QLatin1String(prompt);
        Mem0() = QLatin1String(mem0);
        // The error is caught inside the dialog, so ShowDialog returns false with mem0 unchanged
        // instead of throwing.
        EXPECT_FALSE(ShowDialog(runtime, mode));
        EXPECT_EQ(Mem0(), QLatin1String(mem0));
        ASSERT_EQ(platform.calls.size(), 1) << mode;
        // The warning splits on '|' into kind, title, text, buttons and icon; exactly five parts
        // also means the text holds no '|'.
        const QStringList parts = platform.calls[0].split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 5);
        EXPECT_EQ(parts[0], QStringLiteral("MessageBox"));
        // The text opens with the title as its subject, then names the operation and gives the
        // error number and description.
        EXPECT_EQ(parts[2], parts[1] + QStringLiteral(" encountered the following error in the ") +
                                QLatin1String(operation) +
                                QStringLiteral(" function:\n\nError Number = 53\nError Description = File not found"));
        EXPECT_EQ(parts[4], QStringLiteral("warning"));
    }
}

}  // namespace
}  // namespace kov::test
