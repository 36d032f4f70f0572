/*
 * Checks list commands and the running of command lists on a Runtime that uses a ScriptedPlatform
 * and a FakeScreen of numbered text boxes plus one list edit. The fixture registers the core
 * commands. It then adds a msgbox= that records its argument in shown, and a cmd= that runs an
 * entry of a ten-entry command table and counts its runs. Most cases are therefore judged by what
 * was shown, or by the memory and box contents left behind.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "core/commands/CoreCommands.h"
#include "core/commands/ListCommands.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// A box exists only once it has a map entry. Reading a missing box gives an empty string without
// adding it, while SetTextBoxText adds it. Tests can therefore prove, by counting entries, that a
// command left an absent box alone.
class FakeScreen : public ScreenAccess {
public:
    std::map<int, QString> boxes;
    QString listEdit;

    bool HasTextBox(int n) const override { return boxes.count(n) > 0; }
    QString TextBoxText(int n) const override { return boxes.count(n) ? boxes.at(n) : QString(); }
    void SetTextBoxText(int n, const QString& text) override { boxes[n] = text; }
    QString ListEditText() const override { return listEdit; }
    void SetListEditText(const QString& text) override { listEdit = text; }
};

// A runtime with the list commands, a "msgbox=" that records its argument and a "cmd=" that runs a
// command-table entry.
class ListCommandsTest : public ::testing::Test {
protected:
    ListCommandsTest() : runtime(platform) {
        runtime.SetScreen(&screen);
        RegisterCoreCommands(runtime.dispatcher());
        runtime.dispatcher().RegisterCommand(QStringLiteral("msgbox="),
                                             [this](Runtime&, const Command& c) { shown << c.argument; });
        // The argument is read as an integer and that entry is run as a command list;
        // QStringList::value gives an empty string for an index outside the ten entries.
        runtime.dispatcher().RegisterCommand(QStringLiteral("cmd="), [this](Runtime& r, const Command& c) {
            ++cmdRuns;
            r.RunCommandList(r.state().commandTable.value(ReadInteger(c.argument)));
        });
        runtime.state().commandTable = QStringList(10, QString());
    }
    QString& Mem(int n) { return runtime.state().Mem(n); }

    ScriptedPlatform platform;
    FakeScreen screen;
    Runtime runtime;
    QStringList shown;
    int cmdRuns = 0;
};

// The operator follows "ifmemx=" directly, then ";" parts the value, the then-branch and the
// else-branch. From the rows: "/ /" joins several commands in one branch, a quoted branch keeps
// its ";", and an empty else, the operator "<>" or a missing else show nothing.
TEST_F(ListCommandsTest, IfMemxChoosesBranch) {
    struct Case {
        const char* mem0;
        const char* command;
        QStringList shown;
    } cases[] = {
        {" YES ", "ifmemx==;yes;msgbox=a;msgbox=b", {"a"}},
        {" YES ", "ifmemx==;Yes;msgbox=a;msgbox=b", {"b"}},
        {"xaby", "ifmemx===;ab;msgbox=a;msgbox=b", {"a"}},
        {"ab", "ifmemx==!;xaby;msgbox=a;msgbox=b", {"a"}},
        {"b", "ifmemx=<;c;msgbox=a;msgbox=b", {"a"}},
        {"b", "ifmemx=>=;c;msgbox=a;msgbox=b", {"b"}},
        {"b", "ifmemx=!=;c;msgbox=a/ /msgbox=c;msgbox=b", {"a", "c"}},
        {"b", "ifmemx==;b;\"msgbox=a;x\";msgbox=b", {"a;x"}},
        {"b", "ifmemx==;c;msgbox=a;", {}},
        {"b", "ifmemx=<>;c;msgbox=a;msgbox=b", {}},
        {"b", "ifmemx==;b;msgbox=a", {}},
    };
    for (const Case& c : cases) {
        shown.clear();
        Mem(0) = QString::fromUtf8(c.mem0);
        runtime.RunCommandList(QString::fromUtf8(c.command));
        EXPECT_EQ(shown, c.shown) << c.command;
    }
}

// Only "abc", the text before the carriage return, is compared, and that cut value is also stored
// back in memory 0.
TEST_F(ListCommandsTest, IfMemxCutsMemoryZeroAtCarriageReturn) {
    Mem(0) = QStringLiteral("abc\r\nmore");
    runtime.RunCommandList(QStringLiteral("ifmemx==;abc;msgbox=a;msgbox=b"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("a")});
    EXPECT_EQ(Mem(0), QStringLiteral("abc"));
}

// Entry 3 shows "mem22", so the shown items prove that each item is put in memory 22 and
// substituted into the body before msgbox= sees it. From the rows: items part at "," or blanks,
// and a body may hold several commands joined by ",". A number names a text box and a file name
// reads that file. A one-item list, a missing body or a missing box runs nothing.
TEST_F(ListCommandsTest, ForEachRunsBodyPerItem) {
    runtime.state().commandTable[3] = QStringLiteral("msgbox=mem22");
    screen.boxes[2] = QStringLiteral("header\nr1\nr2");
    QTemporaryDir folder;
    runtime.SetProgramFolder(folder.path());
    QFile file(folder.filePath(QStringLiteral("items.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("head\r\nf1\r\nf2");
    file.close();

    struct Case {
        const char* command;
        QStringList shown;
    } cases[] = {
        {"foreach=a,b,c;cmd=3", {"a", "b", "c"}},
        {"foreach=a b;msgbox=x,msgbox=y", {"x", "y", "x", "y"}},
        // A list with line breaks loses its first line.
        {"foreach=2;cmd=3", {"r1", "r2"}},
        // A file's text gets a line break added, so its last item is empty.
        {"foreach=items.txt;cmd=3", {"f1", "f2", ""}},
        {"foreach=a;cmd=3", {}},
        {"foreach=a,b", {}},
        {"foreach=a,b;", {}},
        {"foreach=9;cmd=3", {}},
    };
    for (const Case& c : cases) {
        shown.clear();
        runtime.RunCommandList(QString::fromUtf8(c.command));
        EXPECT_EQ(shown, c.shown) << c.command;
    }
    EXPECT_EQ(Mem(22), QStringLiteral(""));
}

// RunCommand substitutes memory 5 into the argument first, so its "p/q" becomes two items parted
// at "/".
TEST_F(ListCommandsTest, ForEachSubstitutesItsListWhenCalledDirectly) {
    runtime.state().commandTable[3] = QStringLiteral("msgbox=mem22");
    Mem(5) = QStringLiteral("p/q");
    runtime.RunCommand(QStringLiteral("foreach=mem5;cmd=3"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("p"), QStringLiteral("q")}));
}

// GetListItem is called directly and must write the same result to memories 0 and 22. The index
// counts from 1, and items part at ";", "," or "-". "textN" picks a line of an existing box, and
// an empty box leaves the word itself as the one item. A zero or too large index, a missing box or
// an empty list keeps both memories.
TEST_F(ListCommandsTest, GetListPicksItem) {
    screen.boxes[1] = QStringLiteral("x\r\ny");
    screen.boxes[3] = QString();
    struct Case {
        const char* command;
        const char* result;  // expected mem0; "keep" = unchanged
    } cases[] = {
        {"getlist=2;red;green;blue", "green"},
        {"getlist=5;red;green", "keep"},
        {"getlist=0;a,b", "keep"},
        {"getlist=3;a-b-c", "c"},
        {"getlist=1;single", "single"},
        {"getlist=2;text1", "y"},
        {"getlist=1;text7", "keep"},
        {"getlist=1;text3", "text3"},
        {"getlist=2;", "keep"},
        {"getlist=2", "keep"},
    };
    for (const Case& c : cases) {
        Mem(0) = Mem(22) = QStringLiteral("keep");
        GetListItem(runtime, QString::fromUtf8(c.command));
        EXPECT_EQ(Mem(0), QString::fromUtf8(c.result)) << c.command;
        EXPECT_EQ(Mem(22), Mem(0)) << c.command;
    }
}

// The target is a box number, "memN" in any case, or "List" for the list edit. Absent targets and
// a missing replacement change nothing and add no box, and an empty search text changes nothing
// either. An empty replacement deletes, and a replacement keeps any further ";" parts, as "0;0"
// shows.
TEST_F(ListCommandsTest, ReplaceStrInTextBoxMemoryAndListBox) {
    screen.boxes[1] = QStringLiteral("a-b-a");
    runtime.RunCommand(QStringLiteral("replacestr=1;a;mem4"));
    EXPECT_EQ(screen.boxes[1], QStringLiteral("mem4-b-mem4"));  // used as written
    runtime.RunCommand(QStringLiteral("replacestr=9;a;x"));
    runtime.RunCommand(QStringLiteral("replacestr=1;b"));
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[1], QStringLiteral("mem4-b-mem4"));

    Mem(3) = QStringLiteral("hello world");
    Mem(4) = QStringLiteral("there");
    runtime.RunCommand(QStringLiteral("replacestr=mem3;world;mem4"));
    EXPECT_EQ(Mem(3), QStringLiteral("hello there"));
    runtime.RunCommand(QStringLiteral("replacestr=MEM3;o;0;0"));
    EXPECT_EQ(Mem(3), QStringLiteral("hell0;0 there"));

    Mem(0) = QStringLiteral("aXa");
    Mem(12) = QStringLiteral("aXa");
    runtime.RunCommand(QStringLiteral("replacestr=mem0;X;-"));
    runtime.RunCommand(QStringLiteral("replacestr=Mem12;a;"));
    EXPECT_EQ(Mem(0), QStringLiteral("a-a"));
    EXPECT_EQ(Mem(12), QStringLiteral("X"));

    screen.listEdit = QStringLiteral("one two");
    runtime.RunCommand(QStringLiteral("replacestr=List;two;three"));
    EXPECT_EQ(screen.listEdit, QStringLiteral("one three"));

    runtime.RunCommand(QStringLiteral("replacestr=nothing;a;b"));
    runtime.RunCommand(QStringLiteral("replacestr=mem12;;b"));
    EXPECT_EQ(Mem(12), QStringLiteral("X"));
}

// Empty items between "||" are skipped. A list of 99 items runs in full, while a list of 100 is
// refused whole, so not even its first item shows.
TEST_F(ListCommandsTest, CommandListSkipsEmptyItemsAndRefusesMoreThan99) {
    runtime.RunCommandList(QStringLiteral("msgbox=a||msgbox=b"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    const QString ninetyNine = QStringLiteral("msgbox=x|").repeated(98) + QStringLiteral("msgbox=x");
    shown.clear();
    runtime.RunCommandList(ninetyNine);
    EXPECT_EQ(shown.size(), 99);
    shown.clear();
    runtime.RunCommandList(ninetyNine + QStringLiteral("|msgbox=x"));
    EXPECT_TRUE(shown.isEmpty());
}

// Each entry re-enters cmd= directly, twice per level, from a foreach= body or from both ifmemx=
// branches. The run count must stay between 1 and Runtime::kMaxNesting, and the msgbox= after the
// outer cmd= must not show, so reaching the limit drops the rest of the outer list too.
TEST_F(ListCommandsTest, RunawayRecursionStops) {
    auto& table = runtime.state().commandTable;
    table[1] = QStringLiteral("cmd=1");
    table[2] = QStringLiteral("cmd=2|cmd=2");          // would double at every level
    table[4] = QStringLiteral("foreach=a,b,c;cmd=4");  // a loop body re-entering the loop
    table[5] = QStringLiteral("ifmemx==;x;cmd=5/cmd=5;cmd=5");
    Mem(0) = QStringLiteral("x");
    for (int entry : {1, 2, 4, 5}) {
        cmdRuns = 0;
        shown.clear();
        runtime.RunCommandList(QStringLiteral("cmd=%1|msgbox=skipped").arg(entry));
        EXPECT_GT(cmdRuns, 0) << entry;
        EXPECT_LE(cmdRuns, Runtime::kMaxNesting) << entry;
        EXPECT_TRUE(shown.isEmpty()) << entry;
        // The stop lasts only until the outermost list has ended.
        runtime.RunCommandList(QStringLiteral("msgbox=after"));
        EXPECT_EQ(shown, QStringList{QStringLiteral("after")}) << entry;
    }
}

}  // namespace
}  // namespace kov::test
