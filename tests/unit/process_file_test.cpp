/*
 * Tests reading, writing, listing and applying screen files. ReadScreenSpec turns text or raw
 * bytes into a ScreenSpec of window, date, frame and password fields, per-kind object records,
 * command tables and menu lines. WriteScreenSpec and SaveScreenSpec turn a spec back into text or
 * a file that reads back to the same records. ListScreenSpec flattens a spec into list items, and
 * ReadScreenFile reports whether a path holds a screen. ApplyScreenSpec moves a read spec into a
 * RuntimeState and prunes its data controls. Many cases pin down how odd, oversized or broken
 * input is handled.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/process/ApplyScreenSpec.h"
#include "core/process/ProcessReader.h"
#include "core/process/ProcessWriter.h"

namespace kov::test {
namespace {

// KOV_TEST_FIXTURES is a string literal joined to the subfolder at compile time; a missing fixture
// fails the expectation and returns an empty array, so later checks fail instead of crashing.
QByteArray ReadFixture(const char* name) {
    QFile file(QStringLiteral(KOV_TEST_FIXTURES "/process/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

ScreenSpec Read(const char* text) {
    return ReadScreenSpec(QString::fromUtf8(text));
}

// One fixture holds a line of every kind, so this test walks each part of the ScreenSpec the
// reader fills.
TEST(ProcessReader, ReadsEveryKindOfLineOfTheFixture) {
    const ScreenSpec spec = ReadScreenSpec(ReadFixture("small.prc"));

    EXPECT_TRUE(spec.switches.postShow);
    EXPECT_TRUE(spec.switches.dateOn);
    EXPECT_TRUE(spec.switches.moveToggled);
    EXPECT_FALSE(spec.switches.scrollOn);
    // A quoted stretch of a window-level line keeps its comma and loses its quotes; blanks inside stay.
    EXPECT_EQ(spec.window.fields[0], QStringLiteral("back,1.jpg"));
    EXPECT_EQ(spec.window.fields[1], QStringLiteral("&H00FFFFFF&"));
    EXPECT_EQ(spec.window.fields[10], QStringLiteral("kov.ico"));
    EXPECT_TRUE(spec.date.read);
    EXPECT_EQ(spec.date.fields, (QStringList{"teal", "white", "arial", "9", "x"}));
    EXPECT_EQ(spec.frameCount, 0);

    // Objects gives the records of one kind, each padded to that kind's field count whatever the
    // line supplied.
    const QList<SpecRecord>& labels = spec.Objects(ObjectKind::Label);
    ASSERT_EQ(labels.size(), 1);
    ASSERT_EQ(labels[0].size(), 16);
    EXPECT_EQ(labels[0][12], QStringLiteral("1200"));
    EXPECT_EQ(labels[0][13], QString());  // a 13-field line leaves 14 to 16 empty
    EXPECT_EQ(labels[0][15], QString());

    const SpecRecord& text = spec.Objects(ObjectKind::Text).at(0);
    // Only commas split fields, so "::" and "=" stay inside one field.
    EXPECT_EQ(text[1], QStringLiteral("the name::msgbox=tip"));
    EXPECT_EQ(text[21], QStringLiteral("it's here"));
    EXPECT_EQ(text[23], QStringLiteral("0"));

    // "Butnspec=" is a button; the line with a blank before its key is not.
    const QList<SpecRecord>& buttons = spec.Objects(ObjectKind::Button);
    ASSERT_EQ(buttons.size(), 2);
    // The reader keeps "=====" as written; the writer collapses it to "=" (see the round-trip
    // test).
    EXPECT_EQ(buttons[0][11], QStringLiteral("cmd=save|msgbox=a=====b"));
    EXPECT_FALSE(IsDeletedRecord(buttons[0]));
    // Deleted records are still read and kept; dropping them is the writer's job.
    EXPECT_TRUE(IsDeletedRecord(buttons[1]));

    ASSERT_EQ(spec.Objects(ObjectKind::Grid).size(), 1);  // from "makegrid="
    EXPECT_EQ(spec.Objects(ObjectKind::Grid)[0][0], QStringLiteral("grid one"));
    EXPECT_EQ(spec.Objects(ObjectKind::DataControl).at(0)[11], QStringLiteral("select * from journal"));

    // A command spread over two file lines becomes one entry with its CRLF inside.
    EXPECT_EQ(spec.commandTable, QStringList{QStringLiteral("save|msgbox=saved\r\nsecond line")});
    EXPECT_EQ(spec.preList, QStringList{QStringLiteral("caption=hello")});
    EXPECT_EQ(spec.postTable, QStringList{QStringLiteral("msgbox=bye")});
    ASSERT_EQ(spec.subMenus.size(), 1);
    EXPECT_EQ(spec.subMenus[0].number, QStringLiteral("1"));
    EXPECT_EQ(spec.subMenus[0].title, QStringLiteral("File"));
    ASSERT_EQ(spec.subMenus[0].items.size(), 1);
    EXPECT_EQ(spec.subMenus[0].items[0].first, QStringLiteral("msgbox=open"));
    EXPECT_EQ(spec.menuLines.size(), 3);
    ASSERT_EQ(spec.popupMenus.size(), 1);
    // A popup block is kept raw: the panel count, then each item text untrimmed, without its
    // endmenu line.
    EXPECT_EQ(spec.popupMenus[0], (QStringList{"2", "notepad.exe|,Notepad,         0, 1, 1"}));
    EXPECT_TRUE(IsScreen(spec));
}

// The saved text must equal small_saved.prc character for character, so any change to line order,
// separators or line ends fails here.
TEST(ProcessWriter, SavesTheFixtureInTheFileOrder) {
    const QString saved = WriteScreenSpec(ReadScreenSpec(ReadFixture("small.prc")));
    EXPECT_EQ(saved, QString::fromUtf8(ReadFixture("small_saved.prc")));
}

// Reading the saved text back must give the first read's records, apart from the changes the
// writer is known to make.
TEST(ProcessWriter, SavedFileReadsBackToTheSameRecords) {
    const ScreenSpec first = ReadScreenSpec(ReadFixture("small.prc"));
    const ScreenSpec second = ReadScreenSpec(WriteScreenSpec(first));

    EXPECT_EQ(second.window.fields, first.window.fields);
    EXPECT_EQ(second.date.fields, first.date.fields);
    for (int k = 0; k < kObjectKindCount; ++k) {
        QList<SpecRecord> kept;
        // The writer drops deleted records except data controls, so the expected list is filtered
        // the same way.
        for (const SpecRecord& r : first.objects[size_t(k)])
            if (ObjectKind(k) == ObjectKind::DataControl || !IsDeletedRecord(r)) kept.append(r);
        // Button lines turn "=====" into "=" when written.
        if (ObjectKind(k) == ObjectKind::Button) kept[0][11] = QStringLiteral("cmd=save|msgbox=a=b");
        EXPECT_EQ(second.objects[size_t(k)], kept) << KindOf(ObjectKind(k)).key;
    }
    // A line break in a command text comes back with one more blank in front of it.
    EXPECT_EQ(second.commandTable, QStringList{QStringLiteral("save|msgbox=saved \r\nsecond line")});
    EXPECT_EQ(second.preList, first.preList);
    EXPECT_EQ(second.menuLines, first.menuLines);
    EXPECT_EQ(second.subMenus.size(), 1);
    EXPECT_EQ(second.switches.dateOn, true);
    EXPECT_EQ(second.switches.moveToggled, false);  // "moveit=" is not saved
}

// Field text with line breaks is escaped on save: CRLF becomes "\n" plus a blank and a lone LF
// "\c" plus a blank. A window field holding a comma is quoted. The reader undoes both, so labels,
// window fields and sub-menu titles and items come back exactly.
TEST(ProcessWriter, StoredLineBreaksAndCommasSurviveASave) {
    ScreenSpec spec;
    SpecRecord label = SpecRecord(16);
    label[0] = QStringLiteral("caption");
    label[1] = QStringLiteral("two\r\nlines and a\nfeed");
    spec.Objects(ObjectKind::Label).append(label);
    spec.window.fields[0] = QStringLiteral("pics,old/back.jpg");
    spec.window.fields[10] = QStringLiteral("icon ");  // the reader would trim this blank unquoted
    spec.subMenus.append(
        SubMenuSpec{QStringLiteral("1"), QStringLiteral("a\r\ntitle"), {{"x", "cap\r\ntion"}}});

    const QString saved = WriteScreenSpec(spec);
    EXPECT_TRUE(saved.contains(QStringLiteral("lblspec=caption,two\\n lines and a\\c feed,")));
    EXPECT_TRUE(saved.contains(QStringLiteral("winspec=\"pics,old/back.jpg\",")));
    const ScreenSpec back = ReadScreenSpec(saved);
    EXPECT_EQ(back.Objects(ObjectKind::Label), spec.Objects(ObjectKind::Label));
    EXPECT_EQ(back.window.fields, spec.window.fields);
    ASSERT_EQ(back.subMenus.size(), 1);
    EXPECT_EQ(back.subMenus[0].title, spec.subMenus[0].title);
    EXPECT_EQ(back.subMenus[0].items, spec.subMenus[0].items);
}

// Deleting the first record of a kind removes only that record. "=====" collapses in combspec
// fields too, a deleted tdatspec is still written, and a spec with no password line writes no
// passspec line.
TEST(ProcessWriter, FirstDeletedObjectOfAKindKeepsTheOthers) {
    const ScreenSpec spec = Read(
        "gridspec=first||||,a\ngridspec=two,b\ncombspec=c||||\ncombspec=d,x=====y\n"
        "tdatspec=gone||||,a.db3\n");
    const QString saved = WriteScreenSpec(spec);
    EXPECT_FALSE(saved.contains(QStringLiteral("first||||")));
    EXPECT_TRUE(saved.contains(QStringLiteral("gridspec=two,b,")));
    EXPECT_TRUE(saved.contains(QStringLiteral("combspec=d,x=y,")));
    EXPECT_TRUE(saved.contains(QStringLiteral("tdatspec=gone||||,a.db3,")));  // data controls always stay
    EXPECT_FALSE(saved.contains(QStringLiteral("passspec=")));
}

// RecordFromSpecLine ignores text before the key (here a command and "|"), matches "butnspec=" in
// any case and pads the split rest to 14 fields; it does not accept "makegrid=". WindowDimension
// turns "Screen" with blanks into the given size plus 300 (9000 gives 9300), keeps a number as
// written, and gives 0 for other words.
TEST(ScreenSpec, SpecLinesGivenWholeAndWindowSizes) {
    EXPECT_EQ(RecordFromSpecLine(ObjectKind::Button, QStringLiteral("  save|BUTNSPEC=ok,tip  ")),
              SplitSpecFields(QStringLiteral("ok,tip"), 14));
    EXPECT_TRUE(RecordFromSpecLine(ObjectKind::Grid, QStringLiteral("makegrid=a,b")).isEmpty());
    EXPECT_EQ(WindowDimension(QStringLiteral(" Screen "), 9000), 9300);
    EXPECT_EQ(WindowDimension(QStringLiteral("4500"), 9000), 4500);
    EXPECT_EQ(WindowDimension(QStringLiteral("wide"), 9000), 0);
}

// The reader caps buttons at 399, web objects at 99 and popup menus at 399. menuLines keeps the
// three lines of each kept block plus the 400th block's two item lines, whose menuspec is dropped.
// A second passspec replaces the first, and password always has kPasswordFields entries.
TEST(ProcessReader, KeepsTheLimitsOfEachKind) {
    QString text;
    for (int i = 1; i <= 400; ++i) text += QStringLiteral("butnspec=b%1\n").arg(i);
    for (int i = 1; i <= 100; ++i) text += QStringLiteral("webspec=w%1\n").arg(i);
    for (int i = 1; i <= 400; ++i)
        text += QStringLiteral("menuspec=2\nitemspec=a,b,0,2,1\nitemspec=ENDMENU\n");
    text += QStringLiteral("passspec=first\npassspec=second,tip\n");
    const ScreenSpec spec = ReadScreenSpec(text);
    EXPECT_EQ(spec.Objects(ObjectKind::Button).size(), 399);
    EXPECT_EQ(spec.Objects(ObjectKind::Button).last()[0], QStringLiteral("b399"));
    EXPECT_EQ(spec.Objects(ObjectKind::Web).size(), 99);
    EXPECT_EQ(spec.popupMenus.size(), 399);
    EXPECT_EQ(spec.menuLines.size(), 399 * 3 + 2);  // the 400th "menuspec=" line is dropped
    EXPECT_TRUE(spec.passwordRead);
    EXPECT_EQ(spec.password[0], QStringLiteral("second"));
    EXPECT_EQ(spec.password.size(), kPasswordFields);
}

TEST(ProcessReader, OddLinesReadWhatTheyCan) {
    const ScreenSpec spec = Read(
        "butnspec=a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q\n"  // 17 fields on a 14-field kind
        "moveit=\nlblspec=\nmoveit=\nlblspec=x,y   \n"
        "sitemspec=orphan,item\nsmenuspec=0,zero\nsmenuspec=nocomma\nsmenuspec=2,Two\nsitemspec=a,b,c\n"
        "itemspec=outside,a block\nitemspec=endmenu\n"
        "frmspec=1,2\nfrmspec=3\n"
        "winspec=a,b\nwinspec=\"x\n");
    // Extra fields past the kind's 14 are dropped, so the record ends at "n".
    ASSERT_EQ(spec.Objects(ObjectKind::Button).size(), 1);
    EXPECT_EQ(spec.Objects(ObjectKind::Button)[0].size(), 14);
    EXPECT_EQ(spec.Objects(ObjectKind::Button)[0][13], QStringLiteral("n"));
    EXPECT_FALSE(spec.switches.moveToggled);  // toggled twice, and the lines between still count
    // An empty "lblspec=" still makes a record, and trailing blanks on a line do not reach the
    // last field.
    ASSERT_EQ(spec.Objects(ObjectKind::Label).size(), 2);
    EXPECT_EQ(spec.Objects(ObjectKind::Label)[1][1], QStringLiteral("y"));  // the line is trimmed
    // A sitemspec before any sub-menu is dropped, "smenuspec=0,..." and a line without a comma
    // open none, and an item keeps everything after its first comma, here "b,c".
    ASSERT_EQ(spec.subMenus.size(), 1);
    EXPECT_EQ(spec.subMenus[0].title, QStringLiteral("Two"));
    ASSERT_EQ(spec.subMenus[0].items.size(), 1);
    EXPECT_EQ(spec.subMenus[0].items[0].second, QStringLiteral("b,c"));
    // An item outside any block, even with a closing endmenu, makes no popup menu.
    EXPECT_TRUE(spec.popupMenus.isEmpty());
    // frameCount counts frmspec lines, but the fields come from the last one only, with missing
    // fields empty; the window fields are likewise those of the last winspec.
    EXPECT_EQ(spec.frameCount, 2);
    EXPECT_EQ(spec.frame.fields[0], QStringLiteral("3"));
    EXPECT_EQ(spec.frame.fields[1], QString());
    EXPECT_EQ(spec.window.fields[0], QString());  // an unpaired quote ends the item
    EXPECT_EQ(spec.window.fields[1], QStringLiteral("x"));
}

// Garbage bytes, a text line of 100000 commas and a 100000-character command must not crash the
// reader or writer. The long line is cut to the kind's 24 fields, and the command is kept whole.
TEST(ProcessReader, BadInputNeverBreaksTheReader) {
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(char((i * 7919) & 0xFF));
    const QString longLine = QStringLiteral("txtspec=") + QString(100000, QLatin1Char(','));
    const QString longCommand = QStringLiteral("cmdspec=") + QString(100000, QLatin1Char('x'));

    // Empty input reads to a spec that is not a screen.
    EXPECT_FALSE(IsScreen(ReadScreenSpec(QByteArray())));
    EXPECT_NO_FATAL_FAILURE(ReadScreenSpec(garbage));
    EXPECT_NO_FATAL_FAILURE(WriteScreenSpec(ReadScreenSpec(garbage)));
    const ScreenSpec longSpec = ReadScreenSpec(longLine + QLatin1Char('\n') + longCommand);
    EXPECT_EQ(longSpec.Objects(ObjectKind::Text).at(0).size(), 24);
    EXPECT_EQ(longSpec.commandTable.at(0).size(), 100000);

    QTemporaryDir dir;
    // A missing file, a folder and an empty path all report Unreadable, never NotAScreen.
    EXPECT_EQ(ReadScreenFile(dir.filePath(QStringLiteral("missing.prc"))).status,
              ScreenFileStatus::Unreadable);
    EXPECT_EQ(ReadScreenFile(dir.path()).status, ScreenFileStatus::Unreadable);
    EXPECT_EQ(ReadScreenFile(QString()).status, ScreenFileStatus::Unreadable);
}

// The cases set the screen test: a grid with only cmdspec and an empty winspec is not a screen. A
// grid with prespec, an image alone and even a deleted label are screens.
TEST(ProcessReader, ScreenOrNotAScreen) {
    QTemporaryDir dir;
    struct Case {
        const char* text;
        ScreenFileStatus status;
    } cases[] = {
        {"", ScreenFileStatus::NotAScreen},
        {"gridspec=a\ncmdspec=msgbox=x\nwinspec=,,,", ScreenFileStatus::NotAScreen},
        {"gridspec=a\nprespec=msgbox=x", ScreenFileStatus::Screen},
        {"imgspec=a", ScreenFileStatus::Screen},
        {"lblspec=gone||||", ScreenFileStatus::Screen},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("p.prc"));
        QFile file(path);
        // Truncate clears the last case's text, since every case reuses one path.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        EXPECT_EQ(ReadScreenFile(path).status, c.status) << c.text;
    }
}

// A UTF-8 byte-order mark selects UTF-8 and is dropped. Bytes without one, here not valid UTF-8,
// are read as Windows-1252, so 0x93 and 0x94 become curly quotes. CRLF and LF both end a line.
TEST(ProcessReader, DecodesUtf8AndWindows1252AndBothLineEnds) {
    const ScreenSpec utf8 = ReadScreenSpec(QByteArray("\xEF\xBB\xBFlblspec=a,Caf\xC3\xA9\r\ncmdspec=x\n"));
    EXPECT_EQ(utf8.Objects(ObjectKind::Label).at(0)[1], QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(utf8.commandTable, QStringList{QStringLiteral("x")});
    const ScreenSpec cp1252 = ReadScreenSpec(QByteArray("lblspec=a,\x93quoted\x94 caf\xE9\r\n"));
    EXPECT_EQ(cp1252.Objects(ObjectKind::Label).at(0)[1], QStringLiteral("\u201cquoted\u201d caf\u00e9"));
}

// Window and frame lines come first even when empty, then the switch lines, then objects with
// buttons before labels and deleted ones included. The command text is split at its escapes and
// trimmed, and the closing pieces gain a "|". The menuspec line is not listed, which leaves 9
// items.
TEST(ProcessWriter, ListsTheScreenLinesAsListItems) {
    const ScreenSpec spec = Read(
        "stayontop=\nlblspec=l1\nbutnspec=b1||||\ngridspec=g\n"
        "cmdspec=  one\\n two\\n msgbox=three  \npostspec=bye\nmenuspec=2\n");
    const QStringList items = ListScreenSpec(spec, true, false);
    // Checking the size first keeps the indexed checks below from reading past the end.
    ASSERT_GE(items.size(), 8);
    EXPECT_EQ(items[0], QStringLiteral("winspec=,,,,,,,,,,"));
    EXPECT_EQ(items[1], QStringLiteral("frmspec=,,,,,,,,,,"));
    EXPECT_EQ(items[2], QStringLiteral("stayontop="));
    EXPECT_EQ(items[3], QStringLiteral("stayontop="));                    // the button is down
    EXPECT_TRUE(items[4].startsWith(QLatin1String("butnspec=b1||||,")));  // deleted objects listed
    EXPECT_TRUE(items[5].startsWith(QLatin1String("lblspec=l1,")));
    // A further line joins its item unless its "=" stands after position 3; grids are not listed.
    EXPECT_EQ(items[6], QStringLiteral("cmdspec=one \\n two"));
    EXPECT_EQ(items[7], QStringLiteral("msgbox=three|"));
    EXPECT_EQ(items.last(), QStringLiteral("postspec=bye|"));
    EXPECT_EQ(items.size(), 9);
}

// ApplyScreenSpec builds CurrentProc from the file's base name with the user name as extension,
// and takes Path and Extent from the given path. It appends commands after what the table held and
// sets deleteWorkFiles from "delwork=".
TEST(ApplyScreenSpec, FillsTheRuntimeTablesAndTheDataSet) {
    ScreenSpec spec = Read(
        "cmdspec=save|msgbox=saved\npostspec=msgbox=bye\ndelwork=\n"
        "tdatspec=first,there.db3,t\ntdatspec=second,missing.db3,t\ntdatspec=third,there.db3,u\n");
    RuntimeState state;
    state.programFolder = QStringLiteral("/opt/kov");
    state.Var(Variable::UserName) = QStringLiteral("ann");
    state.commandTable.append(QStringLiteral("earlier"));
    const auto locate = [](const QString& name) {
        return name == QLatin1String("there.db3") ? QStringLiteral("/data/there.db3") : QString();
    };
    // The spec is passed non-const because tdatspec records are rewritten or removed. locate gives
    // each data set's full path, or an empty string when it is not found.
    ApplyScreenSpec(spec, state, QStringLiteral("prcs/main.prc"), locate);

    EXPECT_EQ(state.Var(Variable::CurrentProc), QStringLiteral("main.ann"));
    EXPECT_EQ(state.Var(Variable::Path), QStringLiteral("prcs"));
    EXPECT_EQ(state.Var(Variable::Extent), QStringLiteral("prc"));
    EXPECT_EQ(state.commandTable, (QStringList{"earlier", "save|msgbox=saved"}));
    EXPECT_EQ(state.postTable, QStringList{QStringLiteral("msgbox=bye")});
    EXPECT_TRUE(state.deleteWorkFiles);
    const QList<SpecRecord>& controls = spec.Objects(ObjectKind::DataControl);
    ASSERT_EQ(controls.size(), 2);  // the one whose data set is missing is dropped
    EXPECT_EQ(controls[1][0], QStringLiteral("third"));
    EXPECT_EQ(controls[1][1], QStringLiteral("/data/there.db3"));
    EXPECT_EQ(state.currentDataSet, QStringLiteral("/data/there.db3"));
}

// SaveScreenSpec writes exactly the saved fixture's bytes, and returns false when the target
// folder does not exist.
TEST(ProcessWriter, SaveScreenSpecWritesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.prc"));
    const ScreenSpec spec = ReadScreenSpec(ReadFixture("small.prc"));
    ASSERT_TRUE(SaveScreenSpec(spec, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ReadFixture("small_saved.prc"));
    EXPECT_FALSE(SaveScreenSpec(spec, dir.filePath(QStringLiteral("no/such/folder/x.prc"))));
}

}  // namespace
}  // namespace kov::test
