// The data control with the real shell: navigation, adding, updating and deleting, the modes, the
// fill, a query's row, grids, and what unusable arguments, missing data sets, empty results and
// hostile values leave behind.
#include <QFile>
#include <random>

#include "core/commands/DataControlCommands.h"
#include "core/commands/QueryCommands.h"
#include "core/data/DataControl.h"
#include "core/data/DataControlSql.h"
#include "tests/unit/datasets_fixture.h"

namespace kov::test {
namespace {

using datacontrol::FillDataControls;

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// The ids run past 32767 up to 2^53.
const QString kJournal =
    Q("create table journal(rsid integer primary key, name text, city text);"
      "insert into journal values (1, 'Adams', 'Rome'), (2, 'Smith', 'Oslo'), (40000, 'Jones', 'Lima'),"
      "(40001, 'O''Brien', 'Cork'), (9007199254740992, 'Zeta', 'Bonn');");

// A data control record on dc.db3: columns in text boxes 4 to 6, their names in labels 2 to 4,
// five records, current id 1, the title (name) the second field.
QStringList Control(const QString& table, const QString& source) {
    return (Q("dc,dc.db3,") + table + Q(",rsid,name,4,2,5,3,1,2,") + source).split(QLatin1Char(','));
}

class DataControlTest : public DataSetTest {
protected:
    void SetUp() override {
        DataSetTest::SetUp();
        RegisterDataControlCommands(runtime.dispatcher());
        for (int box = 1; box <= 8; ++box) screen.boxes[box];
        for (int label = 1; label <= 5; ++label) screen.labels[label] = Q("label");
        UseDataSet(Q("dc.db3"), kJournal);
        screen.dataControls << Control(Q("journal"), Q("select * from journal"));
        screen.dataControlColumns << QStringList{Q("rsid"), Q("name"), Q("city")};
    }
    QStringList& Record() { return screen.dataControls[0]; }
    QStringList Shown() const { return {screen.boxes.at(4), screen.boxes.at(5), screen.boxes.at(6)}; }
    void Show(const QString& id, const QString& name, const QString& city) {
        screen.boxes[4] = id;
        screen.boxes[5] = name;
        screen.boxes[6] = city;
    }
    QStringList Labels() const {
        QStringList captions;
        for (const auto& [n, caption] : screen.labels) captions << caption;
        return captions;
    }
    QString Rows(const QString& sql) const { return Shell(Q("dc.db3"), sql); }
};

TEST_F(DataControlTest, NavigationShowsOneRecordAndKeepsItsId) {
    screen.boxes[1] = Q("2");
    screen.boxes[2] = Q("name like 'Jo%'");
    screen.boxes[3] = Q("city = 'Nowhere'");
    struct Step {
        const char* command;
        const char* id;
        const char* name;
    };
    const Step steps[] = {
        {"datctrl=1;first", "1", "Adams"},
        {"datctrl=1;next", "2", "Smith"},
        {"datctrl=1;next", "40000", "Jones"},
        {"datctrl=1; NEXT ", "40001", "O'Brien"},
        {"datctrl=1;last", "9007199254740992", "Zeta"},
        {"datctrl=1;next", "9007199254740992", "Zeta"},  // past the last record: it stays
        {"datctrl=1;prior", "40001", "O'Brien"},         // ids above 32767 step back as well
        {"datctrl=1;prior", "40000", "Jones"},
        {"datctrl=1;dbfind;1", "2", "Smith"},
        {"datctrl=1;dbfind;2", "40000", "Jones"},
        {"datctrl=1;dbfind;3", "40000", "Jones"},  // nothing found: nothing changes
    };
    int repaints = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        Run(Q(step.command));
        EXPECT_EQ(Record()[9], Q(step.id));
        EXPECT_EQ(Shown().mid(0, 2), QStringList({Q(step.id), Q(step.name)}));
        EXPECT_EQ(screen.remembered[5], Q(step.name));
        EXPECT_EQ(screen.repaints, ++repaints);
    }
    EXPECT_EQ(screen.boxes[1], Q("2"));
    EXPECT_TRUE(Dialogs().isEmpty());

    // An error of the shell is shown; the record stays.
    Record()[11] = Q("select * from nowhere");
    Run(Q("datctrl=1;first"));
    ASSERT_EQ(Dialogs().size(), 1);
    EXPECT_TRUE(Dialogs().first().startsWith(Q("MessageBox|KOV|aGetFirstLast - SQL error")));
    EXPECT_TRUE(Dialogs().first().contains(Q("no such table: nowhere")));
    EXPECT_EQ(Record()[9], Q("40000"));
    EXPECT_EQ(Shown().first(), Q("40000"));
}

TEST_F(DataControlTest, TheFillShowsTheFirstRowOfEveryControl) {
    Record()[7] = Q("0");
    Record()[9] = Q("77");
    screen.dataControlColumns.clear();
    // A second control: the first two of three columns, newest first, in text boxes 7 and 8, without
    // labels.
    screen.dataControls
        << Q("dc2,dc.db3,journal,rsid,name,7,0,0,2,1,2,select * from journal order by rsid desc")
               .split(QLatin1Char(','));
    FillDataControls(runtime);
    EXPECT_EQ(Record()[7], Q("5"));
    EXPECT_EQ(Record()[9], Q("1"));
    // The first row alone: the city is not joined to the second row's id.
    EXPECT_EQ(Shown(), QStringList({Q("1"), Q("Adams"), Q("Rome")}));
    EXPECT_EQ(Labels(), QStringList({Q("label"), Q("rsid"), Q("name"), Q("city"), Q("label")}));
    EXPECT_EQ(screen.dataControlColumns.value(0), QStringList({Q("rsid"), Q("name"), Q("city")}));
    EXPECT_EQ(screen.dataControls[1][7], Q("5"));
    EXPECT_EQ(screen.boxes[7] + Q("|") + screen.boxes[8], Q("9007199254740992|Zeta"));
}

TEST_F(DataControlTest, AnEmptyTableGivesItsColumnsForTheFirstRecord) {
    ASSERT_EQ(Rows(Q("create table people(rsid integer primary key, \"first name\" text, city text);")),
              QString());
    Record() = Control(Q("people"), Q("select * from people"));
    Record()[7] = Q("0");
    screen.dataControlColumns.clear();
    FillDataControls(runtime);
    EXPECT_EQ(screen.dataControlColumns.value(0), QStringList({Q("rsid"), Q("first name"), Q("city")}));
    EXPECT_EQ(Labels(), QStringList({Q("label"), Q("rsid"), Q("first name"), Q("city"), Q("label")}));

    Show(Q("1"), Q("Ann Lee"), Q("Oslo"));
    Run(Q("datctrl=1;add"));
    EXPECT_EQ(Rows(Q("select * from people;")), Q("1|Ann Lee|Oslo"));
    EXPECT_EQ(Record()[7], Q("1"));
    EXPECT_EQ(Dialogs(), QStringList{Q("MessageBox|KOV|Record name has been added|ok|none")});
}

TEST_F(DataControlTest, ABackquoteInAValueShiftsNoField) {
    ASSERT_EQ(Rows(Q("update journal set name = 'back`quote`s', city = 'x``y' where rsid = 1;")), QString());
    Run(Q("datctrl=1;first"));
    EXPECT_EQ(Shown(), QStringList({Q("1"), Q("back`quote`s"), Q("x``y")}));
    // The work files and mem0 are those of the statement as it ran.
    EXPECT_TRUE(Script().startsWith(Q(".separator , \r\n.separator `\r\n.headers off\r\n")));
    EXPECT_EQ(ReadFile(Path(Q("XQLrun.out"))), QByteArray("1`back`quote`s`x``y\n"));
    EXPECT_EQ(runtime.state().Mem(0), Q("1`back`quote`s`x``y"));

    Show(QString(), QString(), QString());
    FillDataControls(runtime);
    EXPECT_EQ(Shown(), QStringList({Q("1"), Q("back`quote`s"), Q("x``y")}));
    EXPECT_EQ(Labels(), QStringList({Q("label"), Q("rsid"), Q("name"), Q("city"), Q("label")}));
}

TEST_F(DataControlTest, AddUpdateAndDeleteWriteTheBoxes) {
    Show(Q("10"), Q("Zed"), Q("Rome"));
    Run(Q("datctrl=1;add"));
    EXPECT_EQ(Rows(Q("select * from journal where rsid = 10;")), Q("10|Zed|Rome"));
    EXPECT_EQ(Record()[7], Q("6"));
    // Update writes the current record: blanks trimmed, the apostrophe and both lines kept.
    Record()[9] = Q("10");
    Show(Q("10"), Q("  it's\r\nhere "), Q("Rome"));
    Run(Q("datctrl=1;update"));
    EXPECT_EQ(Rows(Q("select name from journal where rsid = 10;")), Q("it's\nhere"));

    Show(Q("10"), Q("Zed"), Q("Rome"));
    platform.Answer(Q("no"));
    Run(Q("datctrl=1;delete"));
    EXPECT_EQ(Rows(Q("select count(*) from journal where rsid = 10;")), Q("1"));
    platform.Answer(Q("yes"));
    Run(Q("datctrl=1;delete"));
    EXPECT_EQ(Rows(Q("select count(*) from journal where rsid = 10;")), Q("0"));
    EXPECT_EQ(Record()[7], Q("5"));
    EXPECT_EQ(Shown(), QStringList({Q("10"), Q("Zed"), Q("Rome")}));
    const QString question =
        Q("MessageBox|KOV|Are you sure you want to delete the record Zed? |yesno|question");
    EXPECT_EQ(Dialogs(),
              QStringList({Q("MessageBox|KOV|Record name has been added|ok|none"), question, question}));
}

TEST_F(DataControlTest, KeyColumnNoDuplicatesAndArchiveModes) {
    Run(Q("iskov="));
    Run(Q("nodupes="));
    // The title box counts from the control's first box (5), not from box 1 (box 2 holds a name
    // that exists).
    screen.boxes[2] = Q("Adams");
    Show(Q("1"), Q("O'Brien"), Q("Kerry"));
    Run(Q("datctrl=1;add"));
    Show(Q("1"), Q("x'; drop table journal; --"), Q("Nowhere"));
    Run(Q("datctrl=1;add"));
    EXPECT_EQ(Rows(Q("select count(*) from journal where name like 'O''Brien';")), Q("1"));
    // The id box was left out: record 1 stays, the new one gets the next id.
    EXPECT_EQ(Rows(Q("select rsid, city from journal where name = 'x''; drop table journal; --';")),
              Q("9007199254740993|Nowhere"));
    EXPECT_EQ(Rows(Q("select name from journal where rsid = 1;")), Q("Adams"));
    EXPECT_EQ(Dialogs(),
              QStringList({Q("MessageBox|KOV|Sorry, O'Brien exists, a name  must be unique.|ok|none"),
                           Q("MessageBox|KOV|Record name has been added|ok|none")}));
    Run(Q("iskov="));
    Run(Q("nodupes="));

    Run(Q("archive="));
    Run(Q("datctrl=1;first"));
    platform.Answer(Q("yes"));
    Run(Q("datctrl=1;delete"));
    EXPECT_EQ(Rows(Q("select * from journal where rsid = 1;")), Q("1|||||Adams|Rome"));
    for (const char* step : {"datctrl=1;first", "datctrl=1;prior"}) {
        Run(Q(step));
        EXPECT_EQ(Shown().mid(0, 2), QStringList({Q("2"), Q("Smith")})) << step;
    }
    Run(Q("archive="));
    Run(Q("datctrl=1;first"));
    EXPECT_EQ(Shown().mid(0, 2), QStringList({Q("1"), Q("||||Adams")}));
    const RuntimeState& state = runtime.state();
    EXPECT_FALSE(state.archiveMode || state.noDuplicatesMode || state.keyColumnMode);
}

TEST_F(DataControlTest, ViewLoadsTheRecordSourceIntoAGrid) {
    screen.grids = 2;
    Record()[11] = Q("select rsid, name from journal where rsid < 3");
    Run(Q("datctrl=1;view;2"));
    EXPECT_EQ(screen.gridLoads[2], Q("rsid,name\n1,Adams\n2,Smith\n"));
    EXPECT_EQ(runtime.state().currentGrid, 2);
    Run(Q("datctrl=1;grid;3"));
    EXPECT_EQ(screen.gridLoads.count(3), 0u);
    EXPECT_EQ(runtime.state().currentGrid, 2);
    EXPECT_EQ(screen.repaints, 0);
}

// The line datc= makes ends its record source with the "|" of the built-in spec line: the statements
// end before it, for the fill, the steps, finding, the duplicate check and the grid alike.
TEST_F(DataControlTest, TheRecordSourceEndsBeforeTheLinesBar) {
    Record() =
        Q("data control,dc.db3,journal,rsid,name,4,2,4,3,1,2,select * from journal|").split(QLatin1Char(','));
    screen.dataControlColumns.clear();
    screen.grids = 1;
    FillDataControls(runtime);
    EXPECT_EQ(Shown(), QStringList({Q("1"), Q("Adams"), Q("Rome")}));
    EXPECT_EQ(screen.dataControlColumns.value(0), QStringList({Q("rsid"), Q("name"), Q("city")}));
    Run(Q("datctrl=1;last"));
    EXPECT_EQ(Shown().first(), Q("9007199254740992"));
    Run(Q("datctrl=1;first"));
    EXPECT_TRUE(ReadFile(Path(Q("XQLqry.sql")))
                    .contains(".separator `\r\n.headers off\r\nselect * from (select * from journal) where "
                              "(rsid > '0') order by rsid ASC limit '1';"));
    Run(Q("datctrl=1;next"));
    EXPECT_EQ(Shown().first(), Q("2"));
    screen.boxes[1] = Q("40001");
    Run(Q("datctrl=1;dbfind;1"));
    EXPECT_EQ(Shown().mid(0, 2), QStringList({Q("40001"), Q("O'Brien")}));
    Run(Q("nodupes="));
    Run(Q("datctrl=1;add"));  // O'Brien exists
    Run(Q("nodupes="));
    Run(Q("datctrl=1;grid;1"));
    EXPECT_TRUE(screen.gridLoads[1].startsWith(Q("rsid,name,city\n1,Adams,Rome\n")));
    const QStringList shown = Dialogs();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(Q("MessageBox|KOV|Sorry, O'Brien exists")))
        << shown.first().toStdString();
    // A record source that is all bars and blanks is left empty, not cut further.
    EXPECT_EQ(datacontrol::RecordSource(Q("a,b,c,d,e,f,g,h,i,j,k, || |").split(QLatin1Char(','))), QString());
    EXPECT_EQ(
        datacontrol::RecordSource(Q("a,b,c,d,e,f,g,h,i,j,k,select a || b from t").split(QLatin1Char(','))),
        Q("select a || b from t"));
}

TEST_F(DataControlTest, AQueryRowBecomesTheCurrentRecord) {
    screen.boxes[1] = Q("select * from journal where rsid = 40000;");
    ShowQueryResult(runtime, Q("data1"));
    EXPECT_EQ(Shown(), QStringList({Q("40000"), Q("Jones"), Q("Lima")}));
    EXPECT_EQ(Record()[9], Q("40000"));
    screen.boxes[1] = Q("select * from journal where rsid = 5;");
    ShowQueryResult(runtime, Q("data1"));
    ShowQueryResult(runtime, Q("data2"));
    EXPECT_EQ(Shown(), QStringList({Q("40000"), Q("Jones"), Q("Lima")}));
    EXPECT_EQ(
        Dialogs(),
        QStringList{Q("MessageBox|KOV|No current record found, probably deleted or updated record|ok|none")});
}

TEST_F(DataControlTest, UnusableArgumentsChangeNothing) {
    Show(Q("a"), Q("b"), Q("c"));
    const QStringList record = Record();
    struct Case {
        const char* command;
        int repaints;
    };
    const Case cases[] = {
        {"datctrl=0;first", 0},  {"datctrl=400;first", 0},   {"datctrl=-1;first", 0},
        {"datctrl=1first", 0},   {"datctrl=1", 0},           {"datctrl=x;first", 0},
        {"datctrl=1;bogus", 1},  {"datctrl=1;dbfind;99", 1}, {"datctrl=1;dbfind", 1},
        {"datctrl=1;view;0", 0},
    };
    for (const Case& c : cases) {
        const int before = screen.repaints;
        Run(Q(c.command));
        EXPECT_EQ(screen.repaints - before, c.repaints) << c.command;
    }
    EXPECT_FALSE(QFile::exists(Path(Q("XQLqry.sql"))));
    EXPECT_EQ(Shown(), QStringList({Q("a"), Q("b"), Q("c")}));
    EXPECT_EQ(Record(), record);
    EXPECT_TRUE(Dialogs().isEmpty());
}

TEST_F(DataControlTest, EmptyResultsAndAMissingDataSetChangeNothing) {
    Show(Q("a"), Q("b"), Q("c"));
    screen.boxes[1] = Q("2");
    screen.grids = 1;
    const QStringList record = Record();
    // A shell in the program folder that writes nothing: every result file is empty.
    WriteFile(Q("sqlite3"), "#!/bin/sh\ncat >/dev/null\n");
    ASSERT_TRUE(
        QFile::setPermissions(Path(Q("sqlite3")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const char* command :
         {"datctrl=1;first", "datctrl=1;prior", "datctrl=1;dbfind;1", "datctrl=1;view;1"})
        Run(Q(command));
    FillDataControls(runtime);
    EXPECT_EQ(ReadFile(Path(Q("XQLrun.out"))), QByteArray());
    EXPECT_EQ(Shown(), QStringList({Q("a"), Q("b"), Q("c")}));
    EXPECT_EQ(Record(), record);
    EXPECT_TRUE(screen.gridLoads.empty());

    // The data set removed after the screen was read: nothing runs, no empty data set appears.
    ASSERT_TRUE(QFile::remove(Path(Q("sqlite3"))));
    ASSERT_TRUE(QFile::remove(Path(Q("dc.db3"))));
    platform.Answer(Q("yes"));
    for (const char* command :
         {"datctrl=1;first", "datctrl=1;next", "datctrl=1;add", "datctrl=1;update", "datctrl=1;delete"})
        Run(Q(command));
    FillDataControls(runtime);
    EXPECT_FALSE(QFile::exists(Path(Q("dc.db3"))));
    EXPECT_EQ(Shown(), QStringList({Q("a"), Q("b"), Q("c")}));
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(Labels(), QStringList(5, Q("label")));
    EXPECT_EQ(Dialogs(),
              QStringList{Q("MessageBox|KOV|Are you sure you want to delete the record b? |yesno|question")});
}

// Values built from pieces that SQL, the shell, the command language and the row reading treat
// specially: quotes, backquotes, separators, line breaks, tabs, comment marks, dot-command lines,
// control characters, and every hundredth value 10,000 characters long. Left out: the texts that
// stand for escapes ("\n ", "''"...), which are stored as what they stand for, memory names and
// variables, which the runner replaces, and blanks at either end, which update trims.
QStringList HostileValues(int count) {
    const QStringList pieces{Q("'"),  Q("`"),    Q("\r\n"), Q("\n"),        Q("\t"),      Q(","),
                             Q("|"),  Q(";"),    Q("\""),   Q("%"),         Q("_"),       Q("\\"),
                             Q("x"),  Q("Y"),    Q("é"),    Q("😀"),         Q(" "),       Q("select"),
                             Q("--"), Q("/*"),   Q("*/"),   Q(")"),         Q("("),       Q("["),
                             Q("]"),  Q("\x1e"), Q("\x1f"), Q("\n.quit\n"), Q("$(echo)"), Q("0")};
    std::mt19937 random(20260);
    QStringList values;
    for (int i = 0; i < count; ++i) {
        const int length = i % 100 == 0 ? 10000 : int(random() % 40);
        QString value;
        while (value.size() < length) value += pieces.at(int(random() % pieces.size()));
        while (value.contains(Q("''"))) value.replace(Q("''"), Q("'x'"));
        values << datacontrol::TrimBlanks(value);
    }
    return values;
}

// The shell reads a script's lines without their carriage returns: a line break is stored as a
// line feed (a text box shows both alike).
QString Stored(const QString& value) {
    return QString(value).replace(Q("\r\n"), Q("\n"));
}

TEST_F(DataControlTest, HostileValuesComeBackAsTheyWent) {
    // Twenty value columns a record: each add or update carries twenty values.
    constexpr int kColumns = 20;
    QStringList columns{Q("rsid")};
    for (int c = 1; c <= kColumns; ++c) columns << Q("v%1").arg(c);
    ASSERT_EQ(Rows(Q("create table hostile(rsid integer primary key, ") + columns.mid(1).join(Q(" text, ")) +
                   Q(" text);")),
              QString());
    Record() = Q("h,dc.db3,hostile,rsid,v1,1,0,0,%1,0,2,select * from hostile")
                   .arg(kColumns + 1)
                   .split(QLatin1Char(','));
    screen.dataControlColumns[0] = columns;
    for (int box = 1; box <= kColumns + 1; ++box) screen.boxes[box];

    const QStringList values = HostileValues(1000);
    const int records = int(values.size()) / (2 * kColumns);
    // Record k holds the values from first on.
    const auto show = [this](int k, const QStringList& from) {
        screen.boxes[1] = QString::number(k + 1);
        for (int c = 0; c < kColumns; ++c) screen.boxes[c + 2] = from.at(k * kColumns + c);
    };
    const auto expectShown = [this](int k, const QStringList& from) {
        EXPECT_EQ(screen.boxes[1], QString::number(k + 1));
        for (int c = 0; c < kColumns; ++c)
            EXPECT_EQ(screen.boxes[c + 2], Stored(from.at(k * kColumns + c))) << k;
    };
    const QStringList added = values.mid(0, records * kColumns);
    const QStringList updated = values.mid(records * kColumns);

    // The record line says "memonly": the adds confirm nothing.
    runtime.state().recordLine = Q("memonly");
    for (int k = 0; k < records; ++k) {
        show(k, added);
        Run(Q("datctrl=1;add"));
    }
    Run(Q("datctrl=1;first"));
    for (int k = 0; k < records; ++k) {
        expectShown(k, added);
        show(k, updated);
        Run(Q("datctrl=1;update"));
        Run(Q("datctrl=1;next"));
    }
    Run(Q("datctrl=1;first"));
    for (int k = 0; k < records; ++k) {
        expectShown(k, updated);
        Run(Q("datctrl=1;next"));
    }
    EXPECT_EQ(Rows(Q("select count(*) from hostile;")), QString::number(records));
    EXPECT_TRUE(Dialogs().isEmpty());
}

}  // namespace
}  // namespace kov::test
