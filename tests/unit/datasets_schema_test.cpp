// The table list, the RecordSets table, the schema registry and the one-record insert, against
// real data sets.
#include "core/data/DataSets.h"
#include "core/data/SqlText.h"
#include "tests/unit/datasets_fixture.h"

namespace kov::test {
namespace {

// ColumnNames takes the definition text after the table's opening parenthesis. It stops at the
// closing one, ignores a following CREATE INDEX, keeps numeric(10,2) whole, unquotes "", [] and
// backtick names, skips table constraints, and still works when the closing parenthesis is
// missing.
TEST(DataSetSqlText, ColumnNamesOfTableDefinitions) {
    const struct {
        const char* part;
        QStringList names;
    } cases[] = {
        {"a, b)", {"a", "b"}},
        {"rsid integer primary key autoincrement, name text, city text);CREATE INDEX i on t(name, city);",
         {"rsid", "name", "city"}},
        {"price numeric(10,2), \"my \"\"odd\"\" col\" text, [br ack] int, `tick` )",
         {"price", "my \"odd\" col", "br ack", "tick"}},
        {"a text, b text, primary key (a, b), unique(b), constraint c check (a > 0)", {"a", "b"}},
        {"a text, b", {"a", "b"}},  // the closing parenthesis cut away
    };
    for (const auto& c : cases) EXPECT_EQ(sqltext::ColumnNames(QString::fromUtf8(c.part)), c.names) << c.part;
    // Identifier doubles inner double quotes and wraps the name in them.
    EXPECT_EQ(sqltext::Identifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    // Literal doubles apostrophes and wraps the value in single quotes.
    EXPECT_EQ(sqltext::Literal(QStringLiteral("o'neil")), QStringLiteral("'o''neil'"));
    // DotArgument escapes backslashes and double quotes with a backslash inside double quotes, so
    // c:\a "b" becomes "c:\\a \"b\"".
    EXPECT_EQ(sqltext::DotArgument(QStringLiteral("c:\\a \"b\"")), QStringLiteral("\"c:\\\\a \\\"b\\\"\""));
}

// Names from a file's header: plain words stay bare, keywords and anything else are quoted; every
// column gets a name of its own.
TEST(DataSetSqlText, NamesTakenFromOutside) {
    const struct {
        const char* name;
        const char* inStatement;
    } names[] = {{"city", "city"},         {"first_name2", "first_name2"}, {"order", "\"order\""},
                 {"Select", "\"Select\""}, {"first name", "\"first name\""}, {"2nd", "\"2nd\""},
                 {"Größe", "\"Größe\""},  {"a\"b", "\"a\"\"b\""},           {"", "\"\""}};
    // A lowercase plain word stays bare. A keyword in any case, a leading digit, a blank, a
    // non-ASCII letter, a quote, or the empty name each get double quotes.
    for (const auto& n : names)
        EXPECT_EQ(sqltext::SqlName(QString::fromUtf8(n.name)), QString::fromUtf8(n.inStatement)) << n.name;
    // An empty name becomes column plus its 1-based position, as in column1 and column6. A name
    // clashing without case with an earlier one or with the reserved rsid gets _2. Name then makes
    // name into name_2, rsid makes RSID into RSID_2, and the given name_2 now clashes with the
    // generated one and becomes name_2_2.
    EXPECT_EQ(sqltext::UniqueColumnNames({"", "Name", "name", "RSID", "name_2", ""}, {"rsid"}),
              QStringList({"column1", "Name", "name_2", "RSID_2", "name_2_2", "column6"}));
}

TEST_F(DataSetTest, Db2combListsTheTablesSkippingTheSequenceTable) {
    screen.combos[2];
    // db2comb fills the current combo, so combo 2 is created and made current first.
    runtime.state().currentCombo = 2;
    // The autoincrement key makes SQLite create sqlite_sequence, the table that must not be
    // listed.
    UseDataSet(QStringLiteral("d.db3"),
               QStringLiteral("create table customers(id integer primary key autoincrement, "
                              "name); insert into customers(name) values ('x'); "
                              "create table orders(n);"));
    Run(QStringLiteral("db2comb="));
    EXPECT_EQ(screen.combos[2].items, (QStringList{QStringLiteral("orders"), QStringLiteral("customers")}));
    // The combo's text is customers, the last item listed.
    EXPECT_EQ(screen.combos[2].text, QStringLiteral("customers"));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
}

TEST_F(DataSetTest, Db2combReportsWhatIsNoUsableDataSet) {
    // The combo starts non-empty so the final check shows which case cleared it.
    screen.combos[1].items = QStringList{QStringLiteral("before")};
    const QString unknown = QStringLiteral(", unknown file error. Perhaps an empty file.|ok|none");
    const QString invalid = QStringLiteral(
        " does not seem to be a valid SQLite database. Check that the \r\nSQLite "
        "library, sqlite.exe exists in application folder|ok|none");
    // A text file and an empty file both get the unknown-file message.
    WriteFile(QStringLiteral("text.db3"), "just some text\nthat is not a database\n");
    WriteFile(QStringLiteral("empty.db3"), "");
    ASSERT_EQ(Shell(QStringLiteral("short.db3"), QStringLiteral("create table a(x); create table bb(x);")),
              QString());
    const struct {
        const char* dataSet;
        QString message;
    } cases[] = {
        {"text.db3", unknown},
        {"empty.db3", unknown},
        {"short.db3", invalid},  // a single-character table name
        {"missing.db3", QString()},
    };
    for (const auto& c : cases) {
        // Calls are cleared per case so each case's messages are compared alone.
        platform.calls.clear();
        runtime.state().currentDataSet = Path(QLatin1String(c.dataSet));
        Run(QStringLiteral("db2comb="));
        const QStringList shown = platform.CallsTo(QStringLiteral("MessageBox"));
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << c.dataSet;
        else
            EXPECT_EQ(shown, QStringList{QStringLiteral("MessageBox|KOV|") + Path(QLatin1String(c.dataSet)) +
                                         c.message})
                << c.dataSet;
    }
    EXPECT_TRUE(screen.combos[1].items.isEmpty());  // cleared by the short-named data set only
}

TEST_F(DataSetTest, GetsetlistNeedsARecordSetsTable) {
    screen.combos[3];
    UseDataSet(QStringLiteral("d.db3"), QStringLiteral("create table t(a);"));
    // Without a RecordSets table, the SQL error is shown with the name of the data set that lacks
    // it.
    Run(QStringLiteral("getsetlist=3"));
    const QStringList shown = platform.CallsTo(QStringLiteral("MessageBox"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("MessageBox|KOV|SQL error: ")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral(" in GetRecordSetList.\r\nThe selected dataset file, ") +
                                  Path(QStringLiteral("d.db3")) +
                                  QStringLiteral(", does not contain a KOV RecordSets table.|ok|none")))
        << shown[0].toStdString();

    ASSERT_EQ(Shell(QStringLiteral("d.db3"),
                    QStringLiteral("create table RecordSets(rsID integer primary key, rsDSName, "
                                   "rsName); insert into RecordSets(rsDSName, rsName) values "
                                   "('d', 'first'), ('d', 'second');")),
              QString());
    Run(QStringLiteral("getsetlist=3"));
    // The names come back as second then first, and the combo's text is second.
    EXPECT_EQ(screen.combos[3].items, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(screen.combos[3].text, QStringLiteral("second"));
    // getsetlist=3 also makes combo 3 the current combo.
    EXPECT_EQ(runtime.state().currentCombo, 3);

    // A RecordSets table of another shape gives no names.
    ASSERT_EQ(
        Shell(QStringLiteral("d.db3"), QStringLiteral("drop table RecordSets; create table RecordSets(x); "
                                                      "insert into RecordSets values (1);")),
        QString());
    // The wrong shape yields no names, and the combo is cleared.
    Run(QStringLiteral("getsetlist=3"));
    EXPECT_TRUE(screen.combos[3].items.isEmpty());
    platform.calls.clear();
    // With no combo 4, no message box appears at all, not even the SQL error.
    Run(QStringLiteral("getsetlist=4"));  // no combo 4
    EXPECT_TRUE(platform.calls.filter(QStringLiteral("MessageBox")).isEmpty());
}

class RegisterRecordSetTest : public DataSetTest {
protected:
    // Row reads the registered fields in a fixed order; the shell joins them with |.
    QString Row() {
        return Shell(
            QStringLiteral("d.db3"),
            QStringLiteral("select rsDSName, rsName, Type, MaxRecs, BufPercent, RecLen, Created, Updated, "
                           "NoFlds, FldDescript, FldName, FldType, FldLen, FldOccurs from RecordSets;"));
    }
    QString Expected() const {
        // NoFlds is 3 and RecLen 60 is three columns at FldLen 20 each. Each field list ends every
        // entry with "| ".
        return Path(QStringLiteral("d.db3")) +
               QStringLiteral(
                   "|customers|DB3|2000|.30|60|12/13/2026|12/13/2026|3|rsid| name| city| |rsid| name| city| "
                   "|S| S| S| |20| 20| 20| |1| 1| 1|");  // the shell output is trimmed
    }
};

TEST_F(RegisterRecordSetTest, CreatesRecordSetsAndDescribesTheTable) {
    UseDataSet(QStringLiteral("d.db3"),
               QStringLiteral(
                   "create table customers(rsid integer primary key autoincrement, name text, city text); "
                   "insert into customers(name, city) values ('a', 'b');"));
    Table() = QStringLiteral("customers");
    Run(QStringLiteral("regrecspec="));
    // Comparing as std::string makes gtest print both full strings when they differ.
    EXPECT_EQ(Row().toStdString(), Expected().toStdString());
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
    // The insert as the installed shell takes it: the lists in double quotes.
    EXPECT_EQ(Script(),
              QStringLiteral(".separator , \r\n") +
                  RecordSetInsert(Path(QStringLiteral("d.db3")), QStringLiteral("customers"),
                                  {QStringLiteral("rsid"), QStringLiteral("name"), QStringLiteral("city")},
                                  QStringLiteral("12/13/2026"), true) +
                  QStringLiteral("\r\n.quit\r\n"));
}

// A desk written on Windows names its data set Daten\LAGER.db3; the path kept and registered is the
// file's path here.
TEST_F(RegisterRecordSetTest, ADataSetNamedTheWindowsWayIsKeptAndRegisteredByItsPathHere) {
    // The folder is lowercase on disk, while db3file below names it with a backslash and other
    // letter case.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("daten")));
    ASSERT_EQ(Shell(QStringLiteral("daten/lager.db3"), QStringLiteral("create table teile(rsid integer primary key, name);")),
              QString());
    Run(QStringLiteral("db3file=Daten\\LAGER.db3"));
    // The name is resolved to the file's actual path in the program folder.
    EXPECT_EQ(runtime.state().currentDataSet, Path(QStringLiteral("daten/lager.db3")));
    Table() = QStringLiteral("teile");
    Run(QStringLiteral("regrecspec="));
    // The registered rsDSName is the resolved path, not the name as written.
    EXPECT_EQ(Shell(QStringLiteral("daten/lager.db3"), QStringLiteral("select rsDSName from RecordSets;")),
              Path(QStringLiteral("daten/lager.db3")));
    // Set another way (kovinit.txt, a command line), the name as written is mapped when registered.
    runtime.state().currentDataSet = Path(QStringLiteral("DATEN\\Lager.db3"));
    Run(QStringLiteral("regrecspec="));
    // distinct shows both registrations carry the same mapped path.
    EXPECT_EQ(Shell(QStringLiteral("daten/lager.db3"), QStringLiteral("select distinct rsDSName from RecordSets;")),
              Path(QStringLiteral("daten/lager.db3")));
}

TEST(DataSetInsert, TheRecordSetsInsertAsWritten) {
    // An apostrophe in the path is doubled. With two columns, RecLen is 40, NoFlds is 2, and each
    // column adds S, 20 and 1 to its list.
    EXPECT_EQ(RecordSetInsert(QStringLiteral("c:\\o'k.db3"), QStringLiteral("t"),
                              {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("01/02/2026"), true),
              QStringLiteral(
                  "insert into recordsets ( rsDSName, rsName, Type, MaxRecs, BufPercent, RecLen, Created, "
                  "Updated, NoFlds, FldDescript, FldName, FldType, FldLen, FldOccurs) Values ( \r\n"
                  "'c:\\o''k.db3', 't', 'DB3', '2000', '.30', '40', '01/02/2026', '01/02/2026', '2', \r\n"
                  "\"a| b| \", \r\n\"a| b| \", \r\n\"S| S| \", \r\n\"20| 20| \", \r\n\"1| 1| \"); "));
    // With false the lists are single-quoted: a"'b keeps its double quote and doubles its
    // apostrophe.
    EXPECT_TRUE(
        RecordSetInsert(QStringLiteral("d"), QStringLiteral("t"), {QStringLiteral("a\"'b")}, QString(), false)
            .endsWith(QStringLiteral("'a\"''b| ', \r\n'S| ', \r\n'20| ', \r\n'1| '); ")));
}

TEST_F(RegisterRecordSetTest, AnEmptyTableANewerShellAndTablesThatCannotBeDescribed) {
    // The shell of a newer release refuses double-quoted text; the same values still arrive.
    WriteFile(
        QStringLiteral("sqlite3"),
        "#!/bin/sh\nexec sqlite3 -cmd '.output /dev/null' -cmd '.dbconfig dqs_dml off' -cmd '.output stdout' "
        "\"$@\"\n");
    // The wrapper script must be executable for the shell check to run it.
    QFile::setPermissions(Path(QStringLiteral("sqlite3")),
                          QFile::permissions(Path(QStringLiteral("sqlite3"))) | QFileDevice::ExeOwner);
    // The wrapper runs sqlite3 with double-quoted strings refused in statements, so the check
    // reports false for it but true for the sqlite3 found on the search path.
    ASSERT_FALSE(ShellTakesDoubleQuotedText(Path(QStringLiteral("sqlite3"))));
    EXPECT_TRUE(ShellTakesDoubleQuotedText(QStandardPaths::findExecutable(QStringLiteral("sqlite3"))));
    // No rows: the names come from the definition.
    UseDataSet(QStringLiteral("d.db3"),
               QStringLiteral(
                   "create table customers(rsid integer primary key autoincrement, name text, city text);"));
    Table() = QStringLiteral("customers");
    Run(QStringLiteral("regrecspec="));
    // With no rows in the table, the registered row matches the one made from a filled table.
    EXPECT_EQ(Row().toStdString(), Expected().toStdString());
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());

    // %1 is filled with the table name for each failure.
    const QString failed =
        QStringLiteral("MessageBox|KOV|Create for recordset %1 was not successful.|ok|none");
    // A table that does not exist cannot be described, so registration reports failure.
    Table() = QStringLiteral("missing");
    Run(QStringLiteral("regrecspec="));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")), QStringList{failed.arg(Table())});

    // A RecordSets table of another shape takes no row.
    ASSERT_EQ(
        Shell(QStringLiteral("d.db3"), QStringLiteral("drop table RecordSets; create table RecordSets(x);")),
        QString());
    // Calls are cleared so only the failure from the reshaped RecordSets table is counted.
    platform.calls.clear();
    Table() = QStringLiteral("customers");
    Run(QStringLiteral("regrecspec="));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")), QStringList{failed.arg(Table())});
}

TEST_F(DataSetTest, DbloadRegistersEachDataSetOnce) {
    // The definition holds a CREATE INDEX, a numeric(10,2) type and a bracketed name with tabs and
    // newlines in its column list.
    UseDataSet(QStringLiteral("shop.db3"),
               QStringLiteral("create table items(id integer primary key autoincrement, name text, price "
                              "numeric(10,2));\ncreate index ix on items(name, price);\ncreate table "
                              "[odd name] ( \"a b\" text,\n\tc);"));
    // A bare file name is set here; dbload replaces it with the full path in the folder.
    runtime.state().currentDataSet = QStringLiteral("shop.db3");
    // currentCombo is set to 4 so the reset to 1 below is visible.
    runtime.state().currentCombo = 4;
    Run(QStringLiteral("dbload="));
    const DataSetRegistry& registry = runtime.state().dataSetRegistry;
    ASSERT_EQ(registry.entries.size(), 1);
    const RegisteredDataSet& entry = registry.entries[0];
    EXPECT_EQ(registry.current, 0);
    EXPECT_EQ(entry.path, Path(QStringLiteral("shop.db3")));
    EXPECT_EQ(runtime.state().currentDataSet, entry.path);
    // The file name is split at the dot into root shop and extent db3.
    EXPECT_EQ(entry.root, QStringLiteral("shop"));
    EXPECT_EQ(entry.extent, QStringLiteral("db3"));
    EXPECT_EQ(runtime.state().Var(Variable::Name), QStringLiteral("shop.db3"));
    ASSERT_EQ(entry.tables.size(), 3);  // items, sqlite_sequence and the odd one
    EXPECT_EQ(entry.tables[0].name, QStringLiteral("items"));
    // The record spec name is Rec followed by the root and the table name: Recshopitems.
    EXPECT_EQ(entry.tables[0].recordSpecName, QStringLiteral("Recshopitems"));
    // The index's column list adds no columns, and numeric(10,2) stays one column.
    EXPECT_EQ(entry.tables[0].columns, (QStringList{"id", "name", "price"}));
    EXPECT_EQ(entry.tables[0].dataSet, entry.path);
    EXPECT_EQ(entry.tables[1].name, QStringLiteral("sqlite_sequence"));
    EXPECT_EQ(entry.tables[2].name, QStringLiteral("odd name"));
    // The quotes around "a b" are removed and the tab before c is ignored.
    EXPECT_EQ(entry.tables[2].columns, (QStringList{"a b", "c"}));
    EXPECT_EQ(runtime.state().currentCombo, 1);

    // A second dbload of the same data set adds no second entry.
    Run(QStringLiteral("dbload="));
    EXPECT_EQ(registry.entries.size(), 1);
    runtime.state().currentDataSet = QStringLiteral("nothere.db3");
    Run(QStringLiteral("dbload="));
    EXPECT_EQ(registry.entries.size(), 1);
    // A missing file adds no entry and leaves currentDataSet as written, unresolved.
    EXPECT_EQ(runtime.state().currentDataSet, QStringLiteral("nothere.db3"));
}

class SaveRecordTest : public DataSetTest {
protected:
    void SetUp() override {
        DataSetTest::SetUp();
        // Boxes 1 and 2 supply the values for the first and second non-rsid columns.
        screen.boxes[1] = QStringLiteral("x");
        screen.boxes[2] = QStringLiteral("it's");
    }
    QString Rows() { return Shell(QStringLiteral("d.db3"), QStringLiteral("select * from t;")); }
};

TEST_F(SaveRecordTest, LeavesRsidToTheDatabase) {
    UseDataSet(QStringLiteral("d.db3"),
               QStringLiteral("create table t(rsid integer primary key autoincrement, a "
                              "text, b text);"));
    Table() = QStringLiteral("t");
    // The key A matches column a without regard to case, which gives keyPosition 1 below.
    Run(QStringLiteral("tablekey=A"));
    Run(QStringLiteral("savecorr="));
    // rsid is left out so the database assigns it. Names are double-quoted and the apostrophe in
    // it's is doubled.
    EXPECT_EQ(runtime.state().sqlText,
              QStringLiteral("insert or replace into \"t\" ( \"a\", \"b\")  values ('x', 'it''s' );"));
    EXPECT_EQ(Rows(), QStringLiteral("1|x|it's"));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
    // The message names the record by x, the value saved in column a.
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("Record x has been added"));
    // The fixture's cmd= handler records the entry list that savecorr ran after the save.
    EXPECT_EQ(commandsRun, QStringList{QStringLiteral("mem0out=XQLrun.txt|browser=XQLrun.txt|")});
    EXPECT_EQ(runtime.state().columnList.keyPosition, 1);
    // The Root variable takes d from d.db3.
    EXPECT_EQ(runtime.state().Var(Variable::Root), QStringLiteral("d"));

    // Tables made by the record-set master: "( rsID integer ..." after a blank.
    UseDataSet(QStringLiteral("m.db3"),
               QStringLiteral("Create Table t ( rsID integer primary key autoincrement, a "
                              "text, b text ) ;"));
    // The table name and key from before are reused; only the data set changed.
    Run(QStringLiteral("savecorr="));
    EXPECT_EQ(Shell(QStringLiteral("m.db3"), QStringLiteral("select * from t;")), QStringLiteral("1|x|it's"));
}

TEST_F(SaveRecordTest, AFailedInsertIsReportedAndNothingFollows) {
    // The check constraint rejects the x from box 1, so the insert fails.
    UseDataSet(QStringLiteral("d.db3"),
               QStringLiteral("create table t(a text not null check (a <> 'x'), b);"));
    Table() = QStringLiteral("t");
    Run(QStringLiteral("savecorr="));
    const QStringList shown = platform.CallsTo(QStringLiteral("MessageBox"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("MessageBox|KOV|aDoAddz - SQL error")))
        << shown[0].toStdString();
    // The failure repaints the screen once, and the command entry list is not run.
    EXPECT_EQ(screen.repaints, 1);
    EXPECT_TRUE(commandsRun.isEmpty());
    EXPECT_EQ(Rows(), QString());

    // A table with no definition and no columns known: nothing is inserted.
    platform.calls.clear();
    // The column list is emptied so nothing from the earlier run can supply columns.
    runtime.state().columnList = {};
    Table() = QStringLiteral("nothere");
    Run(QStringLiteral("savecorr="));
    EXPECT_TRUE(Dialogs().isEmpty());
    EXPECT_TRUE(commandsRun.isEmpty());
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(SaveRecordTest, ANameWithABlankAndQuotesStaysOneName) {
    // A second table named it matches the odd name up to its apostrophe and must stay untouched.
    UseDataSet(QStringLiteral("d.db3"),
               QStringLiteral("create table \"it's \"\"q\"\"\"(\"a b\" text, c text); create "
                              "table it(a, b);"));
    Table() = QStringLiteral("it's \"q\"");
    Run(QStringLiteral("savecorr="));
    Run(QStringLiteral("regrecspec="));
    EXPECT_TRUE(Dialogs().filter(QStringLiteral("MessageBox")).isEmpty());
    // Both the insert and the registration reached the table with the quoted name: a b got x and c
    // got it's.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select * from \"it's \"\"q\"\"\";")),
              QStringLiteral("x|it's"));
    // rsName keeps the full name with its quotes, and FldName lists a b and c.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select rsName, FldName from RecordSets;")),
              QStringLiteral("it's \"q\"|a b| c|"));
    // The it table has no rows, so the insert did not go to the table named by the start of the
    // name.
    EXPECT_EQ(Shell(QStringLiteral("d.db3"), QStringLiteral("select count(*) from it;")),
              QStringLiteral("0"));
}

}  // namespace
}  // namespace kov::test
