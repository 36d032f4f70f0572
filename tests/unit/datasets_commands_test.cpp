// The data-set and table commands against real data sets: choosing, creating, changing tables and
// moving comma-separated text in and out.
#include "core/commands/DialogCommands.h"
#include "tests/unit/datasets_fixture.h"

namespace kov::test {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The cases run in order against one runtime, so each starts from the data set the case before
// left. The comb7 and empty cases expect picked.db3 only because comb2 set it just before them. A
// relative name is resolved inside the program folder, while absolute Windows and POSIX paths are
// kept as written once the surrounding blanks are trimmed.
TEST_F(DataSetTest, Db3fileTakesThePathAsWrittenOrInTheProgramFolder) {
    // Combo 2 gets its text before the loop so comb2 has something to read. No combo 7 is ever
    // created in screen.combos.
    screen.combos[2].text = QStringLiteral("picked.db3");
    const struct {
        const char* command;
        QString expected;
    } cases[] = {
        {"db3file=shop.db3", Path(QStringLiteral("shop.db3"))},
        {"db3file= d:\\data\\x.db3 ", QStringLiteral("d:\\data\\x.db3")},
        {"db3file=/srv/data/x.db3", QStringLiteral("/srv/data/x.db3")},
        {"db3file=comb2", Path(QStringLiteral("picked.db3"))},
        {"db3file=comb7", Path(QStringLiteral("picked.db3"))},  // no combo 7: unchanged
        {"db3file=", Path(QStringLiteral("picked.db3"))},
    };
    for (const auto& c : cases) {
        Run(QLatin1String(c.command));
        // The command is streamed into the failure message, so a failing case names itself.
        EXPECT_EQ(runtime.state().currentDataSet, c.expected) << c.command;
    }
}

TEST_F(DataSetTest, Db3makeCreatesOnYesUsesAnExistingFileAndFillsTheCombo) {
    // Indexing the map with operator[] creates an empty combo 1. HasComboBox(1) then holds, and
    // db3make=comb1 has a combo to fill.
    screen.combos[1];
    const QString fresh = Path(QStringLiteral("fresh.db3"));
    // Answers are used in the order the dialogs appear: this path goes to the open dialog, and the
    // "yes" below goes to the create question.
    platform.Answer(fresh);
    platform.Answer(QStringLiteral("yes"));
    Run(QStringLiteral("db3make=comb1"));
    // The dialog opens in the program folder, which is the last field of the recorded call.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("OpenFileDialog")),
              QStringList{QStringLiteral("OpenFileDialog|Open|Create a new data set or set an existing one|"
                                         "*.db*;*.sqlite|All files|*.*|") +
                          folder.path()});
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")).value(0),
              QStringLiteral("MessageBox|KOV|Do you want to create a new KOV dataset?|yesno|question"));
    EXPECT_EQ(runtime.state().currentDataSet, fresh);
    // The chosen path lands in Mem(0) as well as in currentDataSet.
    EXPECT_EQ(runtime.state().Mem(0), fresh);
    // Only a yes answer makes the file exist on disk.
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_EQ(screen.combos[1].items, QStringList{fresh});
    EXPECT_EQ(screen.combos[1].text, fresh);

    // An existing file needs no question; a refused new one is not made current; cancel does nothing.
    UseDataSet(QStringLiteral("old.db3"), QStringLiteral("create table t(a);"));
    // Old calls are cleared so the MessageBox check below sees only this run.
    platform.calls.clear();
    platform.Answer(Path(QStringLiteral("old.db3")));
    Run(QStringLiteral("db3make="));
    // The chosen file already exists, so the create question never appears.
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
    EXPECT_EQ(runtime.state().currentDataSet, Path(QStringLiteral("old.db3")));
    platform.Answer(Path(QStringLiteral("refused.db3")));
    platform.Answer(QStringLiteral("no"));
    Run(QStringLiteral("db3make="));
    EXPECT_EQ(runtime.state().currentDataSet, Path(QStringLiteral("old.db3")));
    // A "no" leaves neither a current data set change nor an empty file behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("refused.db3"))));
    // No answer is queued, so the dialog comes back empty. Combo 1 keeps exactly the one entry
    // from the first run.
    Run(QStringLiteral("db3make=comb1"));
    EXPECT_EQ(screen.combos[1].items.size(), 1);
}

// Sources are comb<n>, text<n> or plain text. text9 names no box, so the table keeps the value set
// by text2. Plain text is trimmed, and quotes from a box are taken unchanged.
TEST_F(DataSetTest, SeltableAndTablekeyTakeTheirSources) {
    screen.combos[1].text = QStringLiteral("orders");
    screen.boxes[2] = QStringLiteral("it's \"x\"");
    const struct {
        const char* command;
        const char* table;
    } cases[] = {
        {"seltable=comb1", "orders"},         {"seltable=text2", "it's \"x\""},
        {"seltable=text9", "it's \"x\""},  // no text box 9
        {"seltable=  my table ", "my table"}, {"seltable=q", "q"},
    };
    for (const auto& c : cases) {
        Run(QLatin1String(c.command));
        EXPECT_EQ(Table(), QString::fromUtf8(c.table)) << c.command;
    }
    // The key is trimmed the same way the table name is.
    Run(QStringLiteral("tablekey=  id "));
    EXPECT_EQ(runtime.state().tableKey, QStringLiteral("id"));
}

TEST_F(DataSetTest, TablelistDescribesTheColumnsOfAnOddlyNamedTable) {
    // Inner double quotes are doubled in the SQL so the table's real name is it's "x".
    UseDataSet(QStringLiteral("d.db3"), QStringLiteral("create table \"it's \"\"x\"\"\"(alpha text, beta);"));
    Table() = QStringLiteral("it's \"x\"");
    Run(QStringLiteral("tablelist="));
    // The column listing is read back from XQLrun.txt in the program folder.
    const QString out = QString::fromUtf8(ReadFile(Path(QStringLiteral("XQLrun.txt"))));
    EXPECT_TRUE(out.contains(QLatin1String("alpha"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("beta")));
    // The absence of "error" shows that the name with both kinds of quote reached the shell as one
    // quoted name.
    EXPECT_FALSE(out.contains(QLatin1String("error"))) << out.toStdString();

    // Nothing runs without a table.
    QFile::remove(Path(QStringLiteral("XQLqry.sql")));
    Table().clear();
    Run(QStringLiteral("tablelist="));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("XQLqry.sql"))));
}

TEST_F(DataSetTest, DroptableAsksAndDropsOnlyTheNamedTable) {
    // Two tables, "a" and "a b", so a name split at the blank would hit the wrong one.
    UseDataSet(QStringLiteral("d.db3"), QStringLiteral("create table a(x); create table \"a b\"(x);"));
    Table() = QStringLiteral("a b");
    // The first run is refused, so nothing may be dropped.
    platform.Answer(QStringLiteral("no"));
    Run(QStringLiteral("droptable="));
    EXPECT_EQ(Dialogs().value(0),
              QStringLiteral(
                  "MessageBox|Drop Table Function|This operation is not reversible. Be sure you have "
                  "backed up this table.\r\nAre you sure you want to delete the table a b?|yesno|question"));
    // Mem(0) receives the dialog's title.
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("Drop Table Function"));
    // A count of 2 means the refusal dropped nothing.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select count(*) from sqlite_master;")),
              QStringLiteral("2"));

    platform.Answer(QStringLiteral("yes"));
    Run(QStringLiteral("droptable="));
    // Only "a" remains, so the whole name "a b" was dropped as one table.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select name from sqlite_master;")),
              QStringLiteral("a"));
}

TEST_F(DataSetTest, AddfieldAsksTwiceAndAddsTheColumnWithoutApostrophes) {
    UseDataSet(QStringLiteral("d.db3"), QStringLiteral("create table people(name);"));
    Table() = QStringLiteral("people");
    // The first answer fills the input box and the second confirms.
    platform.Answer(QStringLiteral("o'brien"));
    platform.Answer(QStringLiteral("yes"));
    Run(QStringLiteral("addfield="));
    // Dialogs() drops ProcessEvents, so the exact dialog sequence can be compared. The question
    // repeats the typed name with its apostrophe, while the column is created without it.
    EXPECT_EQ(Dialogs(),
              (QStringList{
                  QStringLiteral("InputBox|Add Column Function|Enter the column name to drop in people. Just "
                                 "press 'Cancel' to ignore.|"),
                  QStringLiteral("MessageBox|Add Column Function|Are you sure you want to add the o'brien "
                                 "column to people?|yesno|question")}));
    // A typed name is one column name, whatever it holds.
    platform.Answer(QStringLiteral("x text); drop table people; --"));
    platform.Answer(QStringLiteral("yes"));
    Run(QStringLiteral("addfield="));
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select name from pragma_table_info('people');")),
              QStringLiteral("name\nobrien\nx text); drop table people; --"));

    // Cancel ends it before the question; No runs nothing.
    platform.calls.clear();
    // No answer is queued, so the input box is cancelled and no question follows.
    Run(QStringLiteral("addfield="));
    platform.Answer(QStringLiteral("city"));
    platform.Answer(QStringLiteral("no"));
    Run(QStringLiteral("addfield="));
    // Of the two runs, only the one with a typed name reached the yes/no question.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")).size(), 1);
    EXPECT_FALSE(
        Shell(QStringLiteral("d.db3"), QStringLiteral("select name from pragma_table_info('people');"))
            .contains(QLatin1String("city")));
}

TEST_F(DataSetTest, RenametableAsksAndRenamesButKeepsTheOldName) {
    UseDataSet(QStringLiteral("d.db3"), QStringLiteral("create table old(x);"));
    Table() = QStringLiteral("old");
    // The new name holds an apostrophe, which the confirmation shows but the renamed table does
    // not.
    platform.Answer(QStringLiteral("new'one"));
    platform.Answer(QStringLiteral("yes"));
    Run(QStringLiteral("renametable="));
    EXPECT_EQ(Dialogs(),
              (QStringList{
                  QStringLiteral("InputBox|Rename Table Function|Enter a new name for table old. Just press "
                                 "'Cancel' to ignore.|"),
                  QStringLiteral("MessageBox|Rename Table Function|Are you sure you want to change old to "
                                 "new'one?|yesno|question")}));
    // The table is now newone with the apostrophe removed, and it is the only one.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select name from sqlite_master;")),
              QStringLiteral("newone"));
    // The Table variable still names old, so commands that follow still refer to the old name.
    EXPECT_EQ(Table(), QStringLiteral("old"));
}

// Every file dialog shares one state: the name the open dialog (diagopen=) chose is what
// csvimport= proposes.
TEST_F(DataSetTest, FileDialogsShareTheNameChosenLast) {
    const QString first = Path(QStringLiteral("first.txt"));
    WriteFile(QStringLiteral("first.txt"), "x");
    platform.Answer(first);
    // The open dialog is shown directly rather than through a command. Its queued answer picks
    // first.txt.
    ASSERT_TRUE(dialogs::ShowDialog(runtime, dialogs::kOpen));
    platform.calls.clear();
    // Nothing is queued for this dialog; only the name it proposes is checked.
    Run(QStringLiteral("csvimport="));  // cancelled
    ASSERT_EQ(Dialogs().size(), 1);
    // The proposed file is the last field of the recorded call.
    EXPECT_TRUE(Dialogs()[0].endsWith(QLatin1Char('|') + first)) << Dialogs()[0].toStdString();
}

TEST_F(DataSetTest, CsvimportAddsTheRowsOfARaggedFileWithAnOddName) {
    UseDataSet(QStringLiteral("d.db3"), QStringLiteral("create table \"my t\"(a, b, c);"));
    Table() = QStringLiteral("my t");
    const QString csv = Path(QStringLiteral("it's \"in\" here.csv"));
    // Rows of three, two and four fields test the ragged cases against a three-column table.
    WriteFile(QStringLiteral("it's \"in\" here.csv"), "1,2,3\n4,5\n6,7,8,9\n");
    platform.Answer(csv);
    Run(QStringLiteral("csvimport="));
    // With no earlier choice, the last field of the call is the program folder.
    EXPECT_EQ(platform.CallsTo(QStringLiteral("OpenFileDialog")).value(0),
              QStringLiteral("OpenFileDialog|Open|CSV (comma separated) files|*.csv|All files|*.*||") +
                  folder.path());
    // The short row leaves c null, shown as 'null' through coalesce. The long row loses its fourth
    // field. The shell joins fields with |.
    EXPECT_EQ(
        Shell(QStringLiteral("d.db3"), QStringLiteral("select a, b, coalesce(c, 'null') from \"my t\";")),
        QStringLiteral("1|2|3\n4|5|null\n6|7|8"));

    // The one dialog state proposes the file chosen last.
    platform.calls.clear();
    Run(QStringLiteral("csvimport="));  // cancelled
    // The last field is now the chosen CSV path instead of the folder.
    EXPECT_EQ(Dialogs(),
              QStringList{QStringLiteral("OpenFileDialog|Open|CSV (comma separated) files|*.csv|All "
                                         "files|*.*||") +
                          csv});
    // Still three rows: the cancelled import added nothing.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select count(*) from \"my t\";")),
              QStringLiteral("3"));
}

class CsvExportTest : public DataSetTest {
protected:
    // The base SetUp must run first so the folder, screen and data-set commands exist before
    // UseDataSet.
    void SetUp() override {
        DataSetTest::SetUp();
        // 'it''s' stores the value it's, so the export shows whether apostrophes survive unquoted.
        UseDataSet(QStringLiteral("shop.db3"),
                   QStringLiteral(
                       "create table items(name, price); insert into items values('tea', 2), ('it''s', 3);"));
        Table() = QStringLiteral("items");
    }
    // Exports with the answer given to the save dialog; returns the exported file.
    QByteArray Export(const QString& command, const QString& answer, const QString& expectedFile) {
        // One answer is queued for the save dialog. If the expected file is absent, ReadFile
        // yields "<missing>".
        platform.Answer(answer);
        Run(command);
        return ReadFile(expectedFile);
    }
};

TEST_F(CsvExportTest, ExportsTheTableOrTheGivenQuery) {
    // A bare csvexport= exports the whole current table, with unquoted values and LF line ends.
    EXPECT_EQ(Export(QStringLiteral("csvexport="), Path(QStringLiteral("all.csv")),
                     Path(QStringLiteral("all.csv"))),
              "tea,2\nit's,3\n");
    EXPECT_EQ(platform.CallsTo(QStringLiteral("SaveFileDialog")).value(0),
              QStringLiteral("SaveFileDialog|Save As|CSV (comma separated) files|*.csv|All files|*.*||") +
                  folder.path());
    // The Prompt variable keeps the filter string given to the save dialog.
    EXPECT_EQ(runtime.state().Var(Variable::Prompt),
              QStringLiteral("CSV (comma separated) files|*.csv|All files|*.*|"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("XQLrun.txt"))));  // moved, not copied

    // csvexport=1 takes its query from text box 1.
    screen.boxes[1] = QStringLiteral("select price from items where name = 'tea';");
    EXPECT_EQ(Export(QStringLiteral("csvexport=1"), Path(QStringLiteral("one.csv")),
                     Path(QStringLiteral("one.csv"))),
              "2\n");
    // Text without a select is no query: the whole table goes.
    EXPECT_EQ(Export(QStringLiteral("csvexport=delete from items"), Path(QStringLiteral("d.csv")),
                     Path(QStringLiteral("d.csv"))),
              "tea,2\nit's,3\n");
}

TEST_F(CsvExportTest, AChosenDataSetNameBecomesItsCsvName) {
    EXPECT_EQ(Export(QStringLiteral("csvexport="), Path(QStringLiteral("Shop.DB3")),
                     Path(QStringLiteral("Shop.csv"))),
              "tea,2\nit's,3\n");
    // The data set still begins with the SQLite file header, so it was left a database.
    EXPECT_EQ(ReadFile(Path(QStringLiteral("shop.db3"))).left(15), "SQLite format 3");
}

TEST_F(CsvExportTest, NothingIsWrittenWhereTheResultCannotGoWhole) {
    // An existing file is kept and the result stays in the result copy.
    WriteFile(QStringLiteral("kept.csv"), "mine\n");
    // The existing file keeps its text "mine".
    EXPECT_EQ(Export(QStringLiteral("csvexport="), Path(QStringLiteral("kept.csv")),
                     Path(QStringLiteral("kept.csv"))),
              "mine\n");
    // The export result stays in XQLrun.txt, since it was not moved.
    EXPECT_EQ(ReadFile(Path(QStringLiteral("XQLrun.txt"))), "tea,2\nit's,3\n");

    // A folder nobody can write to (a regular file stands in its place).
    WriteFile(QStringLiteral("plain"), "x");
    // The path runs through a regular file, so the export file cannot be created and ReadFile
    // reports "<missing>".
    EXPECT_EQ(Export(QStringLiteral("csvexport="), Path(QStringLiteral("plain/out.csv")),
                     Path(QStringLiteral("plain/out.csv"))),
              "<missing>");

    // A failing query writes no file.
    EXPECT_EQ(Export(QStringLiteral("csvexport=select * from nowhere;"), Path(QStringLiteral("bad.csv")),
                     Path(QStringLiteral("bad.csv"))),
              "<missing>");

    // Cancelled: nothing runs.
    QFile::remove(Path(QStringLiteral("XQLqry.sql")));
    // No answer is queued, so the save dialog is cancelled before any script is written.
    Run(QStringLiteral("csvexport="));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("XQLqry.sql"))));
    // Mem(0) stays empty after the cancel.
    EXPECT_EQ(runtime.state().Mem(0), QString());
}

}  // namespace
}  // namespace kov::test
