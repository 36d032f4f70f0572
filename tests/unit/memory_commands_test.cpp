/*
 * Checks memory and value commands on a Runtime whose ScriptedPlatform supplies a fixed clock, a
 * random value, a clipboard, queued dialog answers and a record of calls. Its MemoryScreen holds
 * text boxes, combo boxes and labels. Files live in a temporary program folder. SetUp sets the C
 * locale, and TearDown restores the current folder and the locale for later tests. Most cases run
 * one command list and read the result from memory 0, and often from memory 22, which those
 * commands fill with the same value. The SQL cases build statements and check them through the
 * sqlite3 shell.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "core/commands/CoreCommands.h"
#include "core/commands/MemoryCommands.h"
#include "core/commands/ValueSources.h"
#include "core/runtime/Runtime.h"
#include "core/text/HashKey.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// Each box keeps its caret, the text it was told to remember and a count of look restores. A combo
// box exists once it has a text entry, and each label keeps its caption and its remembered
// caption. Getters add nothing for absent entries, while setters create entries through
// operator[], so tests count entries to prove that a command skipped an absent object.
class MemoryScreen : public ScreenAccess {
public:
    struct Box {
        QString text;
        int caret = 0;
        QString remembered;
        int looksRestored = 0;
    };
    std::map<int, Box> boxes;
    std::map<int, QString> comboTexts;
    std::map<int, QStringList> comboItems;
    std::map<int, std::pair<QString, QString>> labels;  // caption, remembered caption

    bool HasTextBox(int n) const override { return boxes.count(n) > 0; }
    QString TextBoxText(int n) const override { return boxes.count(n) ? boxes.at(n).text : QString(); }
    void SetTextBoxText(int n, const QString& text) override { boxes[n].text = text; }
    int TextBoxCursor(int n) const override { return boxes.count(n) ? boxes.at(n).caret : 0; }
    void SetTextBoxRememberedText(int n, const QString& text) override { boxes[n].remembered = text; }
    void RestoreTextBoxLook(int n) override { ++boxes[n].looksRestored; }
    bool HasComboBox(int n) const override { return comboTexts.count(n) > 0; }
    QString ComboText(int n) const override { return comboTexts.count(n) ? comboTexts.at(n) : QString(); }
    // A negative position appends; any other position is used as the index to insert at.
    void AddComboItem(int n, const QString& text, int position) override {
        QStringList& items = comboItems[n];
        items.insert(position < 0 ? items.size() : position, text);
    }
    bool HasLabel(int n) const override { return labels.count(n) > 0; }
    void SetLabelCaption(int n, const QString& caption) override { labels[n].first = caption; }
    void SetLabelRememberedCaption(int n, const QString& caption) override { labels[n].second = caption; }
};

class MemoryCommandsTest : public ::testing::Test {
protected:
    // The C locale keeps month names and the "," and "." separators in the compute= and date
    // results the same on every machine, and the fixed clock makes the date, time and
    // serial-number results exact.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QLocale::setDefault(QLocale::c());
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        RegisterCoreCommands(runtime.dispatcher());
        platform.now = QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9));
    }
    // The SQL runner makes the program folder current.
    void TearDown() override {
        // savedFolder and savedLocale were filled when the fixture was built, before SetUp changed
        // the locale or any SQL command changed the folder, so restoring them undoes both changes.
        QDir::setCurrent(savedFolder);
        QLocale::setDefault(savedLocale);
    }

    void Run(const QString& list) { runtime.RunCommandList(list); }
    QString& Mem(int n) { return runtime.state().Mem(n); }
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    QByteArray Read(const QString& name) const { return ReadFileBytes(Path(name)); }
    // Runs the sqlite3 program on a data set in the folder, with the SQL as one argument, and
    // returns standard output followed by standard error, trimmed. An empty answer thus means no
    // rows and no error, which the asserts treat as success. sqlite3 must be on the path.
    std::string Shell(const QString& dataSet, const QString& sql) const {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {Path(dataSet), sql});
        shell.waitForFinished();
        return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError())
            .trimmed()
            .toStdString();
    }

    QString savedFolder = QDir::currentPath();
    QLocale savedLocale;
    QTemporaryDir folder;
    ScriptedPlatform platform;
    // Members are built in declaration order, so platform already exists when runtime takes it.
    Runtime runtime{platform};
    MemoryScreen screen;
};

// The digests are compared as exact decimal text, so any change to the calculation or to its
// formatting fails these rows.
TEST(HashKey, DigestsAsTheSuiteAlwaysComputedThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "0"},
        {"abc", "205520994"},
        {"abcdefg", "418382122"},  // 3.5 - 1 and 3.5 - 2 round to even: "bcd" + "ab" + "fg"
        {"abcdefgh", "420479379"},
        {"Hello World", "590348798"},
        {"a\u20ac", "101712000"},  // the euro sign counts as its Windows-1252 byte 128
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(HashKey(QString::fromUtf8(text)), QLatin1String(digest)) << text;
}

// Plain text is digested into memories 0 and 22. An "@@" prefix keeps the rest as it is and leaves
// memory 22 untouched, which is why memory 22 is cleared first. The name of an existing file
// digests that file's content, so a file holding "abc" gives the same digest as the text "abc".
TEST_F(MemoryCommandsTest, HashkeyDigestsValuesButKeepsAtAtTextAsItIs) {
    Run(QStringLiteral("hashkey=abc"));
    EXPECT_EQ(Mem(0), QStringLiteral("205520994"));
    EXPECT_EQ(Mem(22), QStringLiteral("205520994"));
    Mem(22).clear();
    Run(QStringLiteral("hashkey=@@abc"));
    EXPECT_EQ(Mem(0), QStringLiteral("abc"));
    EXPECT_EQ(Mem(22), QString());
    Write(QStringLiteral("key.txt"), "abc");
    Run(QStringLiteral("hashkey=key.txt"));
    EXPECT_EQ(Mem(0), QStringLiteral("205520994"));
}

TEST_F(MemoryCommandsTest, Mem0TakesTextBoxesFilesDialogsAndText) {
    screen.boxes[2].text = QStringLiteral("from box");
    Write(QStringLiteral("note.txt"), "line one\r\nline two");
    // From the rows: plain text is trimmed, "@@" keeps a file name as text, a file name gives the
    // file's content, and "TextN" in any case reads box N.
    const std::pair<const char*, const char*> cases[] = {
        {"mem0in=  plain text ", "plain text"},
        {"mem0in=@@note.txt", "note.txt"},
        {"mem0in=note.txt", "line one\r\nline two"},
        {"mem0in=Text2", "from box"},
        {"mem0in=text9", "unchanged"},  // no such box: nothing happens
    };
    for (const auto& [command, expected] : cases) {
        Mem(0) = QStringLiteral("unchanged");
        Run(QString::fromUtf8(command));
        EXPECT_EQ(Mem(0), QString::fromUtf8(expected)) << command;
    }

    // Answer queues the path that the next dialog returns; the runs marked as cancelled have
    // nothing queued. The recorded call shows that the open dialog gets the title "Open", the
    // text-files filter and the program folder.
    platform.Answer(Path(QStringLiteral("note.txt")));
    Run(QStringLiteral("mem0in=open"));
    EXPECT_EQ(Mem(0), QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("OpenFileDialog|")).value(0),
              QStringLiteral("OpenFileDialog|Open|") + valuesources::kTextFilesFilter + QLatin1Char('|') +
                  folder.path());

    // A cancelled dialog is no value: recdat= keeps the record line it had.
    runtime.state().recordLine = QStringLiteral("kept");
    Run(QStringLiteral("recdat=open"));
    EXPECT_EQ(runtime.state().recordLine, QStringLiteral("kept"));
    Run(QStringLiteral("recdat=1,Ann,Paris"));
    EXPECT_EQ(runtime.state().recordLine, QStringLiteral("1,Ann,Paris"));
    EXPECT_EQ(Mem(0), QStringLiteral("1,Ann,Paris"));
}

// Each row sets the target memory to "before" and memory 0 to a format word, then runs mvarin=,
// where ";" parts the target number from the source. Memory 0 picks the date or time form: empty
// gives the short form and "full" in any case gives the long one. A source naming no existing
// object, an empty source or a missing ";" leaves the target as it was.
TEST_F(MemoryCommandsTest, LoadValueResolvesEverySourceInOnePlace) {
    screen.boxes[1].text = QStringLiteral("box one");
    screen.comboTexts[2] = QStringLiteral("combo two");
    Write(QStringLiteral("value.txt"), "file text");
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        // command, mem0 before, memory read, expected
        {"mvarin=15;date", "", 15, "2026-12-12"},
        {"mvarin=15;date", "FULL", 15, "Saturday December 12, 2026 "},
        {"mvarin=3;time", "", 3, "090514"},
        {"mvarin=3;time", "full", 3, "02:05pm"},
        {"mvarin=4;comb2", "", 4, "combo two"},
        {"mvarin=4;comb7", "", 4, "before"},  // no such combo box
        {"mvarin=5;text1", "", 5, "box one"},
        {"mvarin=6;value.txt", "", 6, "file text"},
        {"mvarin=7;@@value.txt", "", 7, "value.txt"},
        {"mvarin=8;@@@@x", "", 8, "x"},  // one "@@" for the source, one more for the value
        {"mvarin=21;plain", "", 21, "plain"},
        {"mvarin=9;", "", 9, "before"},       // empty source
        {"mvarin=9 plain", "", 9, "before"},  // no ";"
    };
    for (const auto& [command, mem0, memory, expected] : cases) {
        Mem(memory) = QStringLiteral("before");
        Mem(0) = QString::fromUtf8(mem0);
        Run(QString::fromUtf8(command));
        EXPECT_EQ(Mem(memory), QString::fromUtf8(expected)) << command << " / " << mem0;
    }
    Mem(0).clear();
    // Neither memory 22 nor memory 0 ends up holding "x".
    Run(QStringLiteral("mvarin=22;x|mvarin=0;x"));
    EXPECT_EQ(Mem(22), QString());
    EXPECT_EQ(Mem(0), QString());

    // "open": the dialog's file is read; a prompt without a filter gets the text files' filter.
    runtime.state().Var(Variable::Prompt) = QStringLiteral("no filter");
    platform.Answer(Path(QStringLiteral("value.txt")));
    Run(QStringLiteral("mvarin=10;open"));
    EXPECT_EQ(Mem(10), QStringLiteral("file text"));
    EXPECT_EQ(runtime.state().Var(Variable::Prompt), valuesources::kTextFilesFilter);
    Run(QStringLiteral("mvarin=10;open"));  // cancelled
    EXPECT_EQ(Mem(10), QStringLiteral("file text"));
}

// textin= inserts at the box's caret, so "XY" at caret 2 of "abcd" gives "abXYcd". The inserted
// value also becomes the remembered text, the look is restored once, and the platform is asked to
// process events. Memory 0 is emptied for a literal value and gets the file name for a file value.
TEST_F(MemoryCommandsTest, TextinInsertsAtTheCaretAndLabelinKeepsTheCaption) {
    screen.boxes[1] = {QStringLiteral("abcd"), 2, QString(), 0};
    Mem(0) = QStringLiteral("old");
    Run(QStringLiteral("textin=1;@@XY"));
    EXPECT_EQ(screen.boxes[1].text, QStringLiteral("abXYcd"));
    EXPECT_EQ(screen.boxes[1].remembered, QStringLiteral("XY"));
    EXPECT_EQ(screen.boxes[1].looksRestored, 1);
    EXPECT_EQ(Mem(0), QString());  // not from a file
    EXPECT_TRUE(platform.calls.contains(QStringLiteral("ProcessEvents")));

    Write(QStringLiteral("part.txt"), "-file-");
    screen.boxes[1].caret = 100;  // beyond the end: appended
    Run(QStringLiteral("textin=1;part.txt"));
    EXPECT_EQ(screen.boxes[1].text, QStringLiteral("abXYcd-file-"));
    EXPECT_EQ(Mem(0), QStringLiteral("part.txt"));
    // Box 2 does not exist, and textin= must not create it.
    Run(QStringLiteral("textin=2;@@nobox"));
    EXPECT_EQ(screen.boxes.count(2), 0u);

    // operator[] creates label 3 with empty captions, so HasLabel(3) is true; label 4 stays
    // absent, and labelin= must not create it.
    screen.labels[3];
    Run(QStringLiteral("labelin=3;@@New caption|labelin=4;@@nowhere"));
    EXPECT_EQ(screen.labels[3].first, QStringLiteral("New caption"));
    EXPECT_EQ(screen.labels[3].second, QStringLiteral("New caption"));
    EXPECT_EQ(screen.labels.count(4), 0u);
}

// mvarout= writes a memory to a file with "\r\n" added, to the clipboard without it, or to the
// path a save dialog returns, and that path also goes to memory 0. A cancelled save empties memory
// 0. An empty or out-of-range memory leaves the clipboard alone, while memory 22 is a valid
// source. mem0out= drops the blank before the file name.
TEST_F(MemoryCommandsTest, MvaroutWritesToClipboardDialogChoiceOrFile) {
    Mem(3) = QStringLiteral("three");
    Run(QStringLiteral("mvarout=3;out.txt"));
    EXPECT_EQ(Read(QStringLiteral("out.txt")), QByteArray("three\r\n"));
    Run(QStringLiteral("mvarout=3"));  // no ";": the file is named 3
    EXPECT_EQ(Read(QStringLiteral("3")), QByteArray("three\r\n"));
    Run(QStringLiteral("mvarout=3;clip"));
    EXPECT_EQ(platform.clipboard, QStringLiteral("three"));

    platform.Answer(Path(QStringLiteral("chosen.txt")));
    Run(QStringLiteral("mvarout=3;save"));
    EXPECT_EQ(Read(QStringLiteral("chosen.txt")), QByteArray("three\r\n"));
    EXPECT_EQ(Mem(0), Path(QStringLiteral("chosen.txt")));
    Run(QStringLiteral("mvarout=3;save"));  // cancelled: mem0 emptied, nothing written
    EXPECT_EQ(Mem(0), QString());

    platform.clipboard = QStringLiteral("kept");
    Run(QStringLiteral("mvarout=4;clip|mvarout=23;clip|mvarout=100;clip"));  // empty / out of range
    EXPECT_EQ(platform.clipboard, QStringLiteral("kept"));
    Mem(22) = QStringLiteral("last");
    Run(QStringLiteral("mvarout=22;clip"));
    EXPECT_EQ(platform.clipboard, QStringLiteral("last"));

    Mem(0) = QStringLiteral("zero");
    Run(QStringLiteral("mem0out= zero.txt"));
    EXPECT_EQ(Read(QStringLiteral("zero.txt")), QByteArray("zero\r\n"));
}

// textout= copies box 1 to memory 0 ("MEM0" in any case), adds each line as a combo item without
// the empty last line, or writes the text to a file with "\r\n" after its own "\n" ending. The
// save target also sets the prompt to the text-files filter, and a missing box writes no file.
TEST_F(MemoryCommandsTest, TextoutSendsABoxToMemoryComboOrFile) {
    screen.boxes[1].text = QStringLiteral("red\ngreen\n");
    // operator[] creates combo 2 with an empty text, so HasComboBox(2) is true.
    screen.comboTexts[2];
    Run(QStringLiteral("textout=1;MEM0"));
    EXPECT_EQ(Mem(0), QStringLiteral("red\ngreen\n"));
    Run(QStringLiteral("textout=1;comb2"));
    EXPECT_EQ(screen.comboItems[2], (QStringList{QStringLiteral("red"), QStringLiteral("green")}));
    Run(QStringLiteral("textout=1;box.txt"));
    EXPECT_EQ(Read(QStringLiteral("box.txt")), QByteArray("red\ngreen\n\r\n"));
    runtime.state().Var(Variable::Prompt) = QStringLiteral("ab");
    platform.Answer(Path(QStringLiteral("saved.txt")));
    Run(QStringLiteral("textout=1;save"));
    EXPECT_EQ(Read(QStringLiteral("saved.txt")), QByteArray("red\ngreen\n\r\n"));
    EXPECT_EQ(runtime.state().Var(Variable::Prompt), valuesources::kTextFilesFilter);
    Run(QStringLiteral("textout=1;|textout=5;none.txt"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("none.txt"))));
}

// compute= puts the same result in memories 0 and 22. A picture containing "#" formats the number,
// and any other picture leaves it plain. 1/3 shows 15 significant digits, 10^20 shows in exponent
// form, and an empty expression gives 0. Division by zero gives 999999.999999 without a message
// box, while "2*-3" gives the same value and exactly one "Eval Error" box.
TEST_F(MemoryCommandsTest, ComputeRendersNumbersAndPictures) {
    const std::pair<const char*, const char*> cases[] = {
        {"compute=2*(3+4);#0.00", "14.00"},
        {"compute=2*(3+4)", "14"},
        {"compute=", "0"},
        {"compute=1/0", "999999.999999"},
        {"compute=0.1+0.2", "0.3"},
        {"compute=1/3", "0.333333333333333"},
        {"compute=1234567.891;#,##0.00", "1,234,567.89"},
        {"compute=2.5;0.00", "2.5"},  // a picture without "#" is not used
        {"compute=10^20", "1E+20"},
    };
    for (const auto& [command, expected] : cases) {
        Run(QString::fromUtf8(command));
        EXPECT_EQ(Mem(0), QString::fromUtf8(expected)) << command;
        EXPECT_EQ(Mem(22), Mem(0));
    }
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox|")).isEmpty());
    // The line break inside memory 1 is skipped, so "2\r\n+3" computes as 2 + 3 = 5.
    Mem(1) = QStringLiteral("2\r\n+3");
    Run(QStringLiteral("compute=mem1"));
    EXPECT_EQ(Mem(0), QStringLiteral("5"));
    Run(QStringLiteral("compute=2*-3"));
    EXPECT_EQ(Mem(0), QStringLiteral("999999.999999"));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox|Eval Error|")).size(), 1);
}

// Each row runs with random value 0.5 and must leave the same result in memories 0 and 22. date+=
// adds days to a given date or to today; it reads ISO, month/day/year and long forms and uses
// today for an unreadable date. string= lower-cases the text and pads it with blanks or cuts it to
// the length, giving nothing when no length is given. replace= lower-cases the text, keeps any
// further ";" parts in the replacement, and leaves the text alone for an empty search.
TEST_F(MemoryCommandsTest, DateStringReplaceAndSerialNumberTables) {
    const std::pair<const char*, const char*> cases[] = {
        {"date+=30;2026-01-15", "2026-02-14"},
        {"date+=-1", "2026-12-11"},
        {"date+=1;not a date", "2026-12-13"},
        {"date+=1;12/31/2026", "2027-01-01"},
        {"date+=2;February 28, 2024", "2024-03-01"},
        {"date+=;2026-03-01", "2026-12-12"},  // ";" at position 1: today
        {"string=Hello;8", "hello   "},
        {"string=Hello;2", "he"},
        {"string=Hello;0", ""},
        {"string=;5", ""},
        {"string=Hello", ""},
        {"replace=a-b-c;-;+", "a+b+c"},
        {"replace=A;B;C;D", "a"},
        {"replace=a-b;-;x;y", "ax;yb"},
        {"replace=abc;;x", "abc"},
        {"serialno= A ", "A091405^12122026"},  // 65 + int(0.5 * 58) = 94
    };
    platform.randomValue = 0.5;
    for (const auto& [command, expected] : cases) {
        Mem(0) = Mem(22) = QStringLiteral("before");
        Run(QString::fromUtf8(command));
        const QString want = QString::fromUtf8(expected);
        EXPECT_EQ(Mem(0), want) << command;
        EXPECT_EQ(Mem(22), want) << command;
    }
    Mem(1) = QStringLiteral("one\r\ntwo\nthree");
    // "crlf" stands for a line break, and both "\r\n" and a lone "\n" match it.
    Run(QStringLiteral("replace=mem1;crlf;/"));
    EXPECT_EQ(Mem(0), QStringLiteral("one/two/three"));
    // serialno= turns the random value r into one character by 65 + int(r * 58). r = 0 gives 65,
    // "A", and r = 0.9999 gives 65 + 57 = 122, "z".
    for (const auto& [random, letter] : {std::pair{0.0, 'A'}, std::pair{0.9999, 'z'}}) {
        platform.randomValue = random;
        Run(QStringLiteral("serialno=A"));
        EXPECT_EQ(Mem(0), QStringLiteral("A091405") + QLatin1Char(letter) + QStringLiteral("12122026"));
    }
}

// replacecr= turns each escaped "\n", with the blanks around it, into "\r\n"; it works in the
// numbered box, or in memory 0 when no box is given.
TEST_F(MemoryCommandsTest, ReplacecrBreaksEscapedLinesInABoxOrMem0) {
    screen.boxes[1].text = QStringLiteral("a \\n b");
    Run(QStringLiteral("replacecr=1"));
    EXPECT_EQ(screen.boxes[1].text, QStringLiteral("a\r\nb"));
    Mem(0) = QStringLiteral("x \\n y \\n z");
    runtime.RunCommand(QStringLiteral("replacecr="));
    EXPECT_EQ(Mem(0), QStringLiteral("x\r\ny\r\nz"));
}

// InsertStatements reads the column names from a CREATE TABLE statement and writes one insert per
// line of values, quoting each value and doubling its apostrophes. The rsid column gets NULL in
// place of the row's value, so the target data set assigns new ids. A quoted column name keeps its
// quotes, and the final line break of the rows adds one more "\r\n" at the end.
TEST(InsertStatements, BuildsOneStatementPerRow) {
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(InsertStatements(
                  QStringLiteral("CREATE TABLE people (rsid INTEGER PRIMARY KEY, name TEXT, city TEXT);"),
                  QStringLiteral("1,O'Brien,Cork\r\n2,Ann,Paris\r\n"), crlf),
              QStringLiteral("insert into people (rsid,name,city) values (NULL,'O''Brien','Cork');\r\n"
                             "insert into people (rsid,name,city) values (NULL,'Ann','Paris');\r\n\r\n"));
    // Without a record id every value is kept; short values are rows too.
    EXPECT_EQ(InsertStatements(QStringLiteral("CREATE TABLE codes(code text,\"long name\" text)"),
                               QStringLiteral("a,b"), crlf),
              QStringLiteral("insert into codes (code,\"long name\") values ('a','b');\r\n"));
    EXPECT_EQ(InsertStatements(QStringLiteral("create table lower (a)"), QStringLiteral("x"), crlf),
              QString());
}

// The sqlite3 shell builds source.db3 with a people table keyed by rsid and a tags table without
// such a key. create= reads a table's stored CREATE statement into memories 0 and 22. insert= runs
// a query on the current data set and turns its rows into statements, and xinsert= does this for
// tags. Running all four texts in a new data set must rebuild both tables, with the people ids
// assigned afresh as 1 and 2.
TEST_F(MemoryCommandsTest, CreateAndInsertCopyRowsBetweenDataSets) {
    ASSERT_EQ(
        Shell(QStringLiteral("source.db3"),
              QStringLiteral("CREATE TABLE people (rsid INTEGER PRIMARY KEY, name TEXT, city TEXT);"
                             "INSERT INTO people (name, city) VALUES ('O''Brien', 'Cork'), ('Ann', 'Paris');"
                             "CREATE TABLE tags (tag TEXT);INSERT INTO tags VALUES ('x'), ('it''s');")),
        "");
    runtime.state().currentDataSet = Path(QStringLiteral("source.db3"));

    Run(QStringLiteral("create=people"));
    const QString create = Mem(0);
    EXPECT_EQ(create,
              QStringLiteral("CREATE TABLE people (rsid INTEGER PRIMARY KEY, name TEXT, city TEXT);"));
    EXPECT_EQ(Mem(22), create);

    Run(QStringLiteral("insert=people;select * from people order by rsid;"));
    const QString people = Mem(0);
    EXPECT_TRUE(people.startsWith(
        QStringLiteral("insert into people (rsid,name,city) values (NULL,'O''Brien','Cork');\r\n")))
        << people.toStdString();
    Run(QStringLiteral("xinsert=tags;select tag from tags;"));
    const QString tags = Mem(0);
    Run(QStringLiteral("create=tags"));
    const QString createTags = Mem(0);

    // The statements rebuild both tables in another data set.
    ASSERT_EQ(Shell(QStringLiteral("copy.db3"), create + createTags + people + tags), "");
    EXPECT_EQ(Shell(QStringLiteral("copy.db3"),
                    QStringLiteral("select rsid, name, city from people; select * from tags;")),
              "1|O'Brien|Cork\n2|Ann|Paris\nx\nit's");

    // A table that does not exist gives no statement; the table name stays one argument.
    Mem(22) = QStringLiteral("before");
    Run(QStringLiteral("create=nosuch\" people"));
    EXPECT_EQ(Mem(22), QStringLiteral("before"));
}

}  // namespace
}  // namespace kov::test
