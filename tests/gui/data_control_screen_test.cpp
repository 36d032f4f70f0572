// A screen with a data control: the fill at opening shows the first record and the column names,
// datctrl= steps through the records, and what it keeps in the record is what the screen saves.
#include <QDir>
#include <QLabel>
#include <QProcess>

#include "core/commands/DataControlCommands.h"
#include "screen/grid/UcGrid.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

class DataControlScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        RegisterDataControlCommands(runtime.dispatcher());
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {folder.filePath(QStringLiteral("dc.db3")),
                     QStringLiteral("create table t(rsid integer primary key, name text);"
                                    "insert into t values (1, 'Ann'), (50000, 'Bo');")});
        ASSERT_TRUE(shell.waitForFinished());
    }
    // The runner makes the program folder current.
    void TearDown() override { QDir::setCurrent(savedFolder); }
    const QString savedFolder = QDir::currentPath();
    QString Box(int n) const { return screen.TextBoxText(n); }
    QString Label(int n) { return static_cast<QLabel*>(Object(ObjectKind::Label, n))->text(); }
};

TEST_F(DataControlScreenTest, OpeningFillsAndStepsAreKeptInTheRecord) {
    const QString text = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,%1,3000,0,0,,,,,,,,,");
    const QString label = QStringLiteral("lblspec=,caption,trans,Tahoma,10,0,black,0,0,300,300,%1,3000,,,");
    ASSERT_TRUE(Open({kTestWindow, text.arg(100), text.arg(1000), label.arg(2000), label.arg(2400),
                      QStringLiteral("tdatspec=dc,dc.db3,t,rsid,name,1,1,0,2,9,2,select * from t")}));
    ASSERT_EQ(screen.DataControlCount(), 1);
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2), QStringLiteral("1|Ann"));
    EXPECT_EQ(Label(1) + QLatin1Char('|') + Label(2), QStringLiteral("rsid|name"));
    EXPECT_EQ(*screen.DataControlColumns(1), QStringList({QStringLiteral("rsid"), QStringLiteral("name")}));

    runtime.RunCommand(QStringLiteral("datctrl=1;next"));
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2), QStringLiteral("50000|Bo"));
    const SpecRecord saved = screen.RunningSpec().Objects(ObjectKind::DataControl).value(0);
    ASSERT_EQ(saved.size(), 12);
    EXPECT_EQ(saved[7], QStringLiteral("2"));      // the record count
    EXPECT_EQ(saved[9], QStringLiteral("50000"));  // the current record id
    EXPECT_EQ(saved[0], QStringLiteral("dc"));
}

TEST_F(DataControlScreenTest, GridsShowTheRecordSourceAndHandRowsToTheControl) {
    const QString text = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,%1,3000,0,0,,,,,,,,,");
    ASSERT_TRUE(Open({kTestWindow, text.arg(100), text.arg(1000),
                      QStringLiteral("gridspec=g,white,black,arial,0,0,0,2000,4000,100,4000"),
                      QStringLiteral("tdatspec=dc,dc.db3,t,rsid,name,1,0,0,2,9,2,select * from t")}));
    runtime.RunCommand(QStringLiteral("datctrl=1;grid;1"));
    auto* grid = static_cast<screen::UcGrid*>(Object(ObjectKind::Grid, 1));
    EXPECT_EQ(grid->CellText(0, 2), QStringLiteral("name"));
    EXPECT_EQ(grid->Data(2, 2), QStringLiteral("Bo"));
    // grid2detail=: mem0 names the record (here the id of row 2) and the control shows it.
    grid->SetSelectedRow(2);
    runtime.state().Mem(0) = grid->Data(2, 1);
    runtime.RunCommand(QStringLiteral("grid2detail=1"));
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2), QStringLiteral("50000|Bo"));
    runtime.RunCommand(QStringLiteral("grid2detail=2"));  // no such control: nothing
    EXPECT_EQ(Box(2), QStringLiteral("Bo"));
}

// A "tdatspec=" line given while the screen runs (a pre-list entry, a command string, the default line
// of datc=) makes a data control as the file's own lines do: its data set must exist, it is filled at
// once, and datctrl= drives it.
TEST_F(DataControlScreenTest, ControlsMadeWhileTheScreenRunsAreFilledAndDriven) {
    const QString text = QStringLiteral("txtspec=t,,white,black,arial,9,,,,300,100,%1,3000,0,0,,,,,,,,,");
    const QString label = QStringLiteral("lblspec=,caption,trans,Tahoma,10,0,black,0,0,300,300,%1,3000,,,");
    QStringList lines{kTestWindow, label.arg(100), label.arg(400)};
    for (int box = 1; box <= 12; ++box) lines << text.arg(800 + 300 * box);
    lines << QStringLiteral("prespec=tdatspec=dc,dc.db3,t,rsid,name,1,1,0,2,9,2,select * from t|");
    ASSERT_TRUE(Open(lines));
    ASSERT_EQ(screen.DataControlCount(), 1);
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2), QStringLiteral("1|Ann"));
    EXPECT_EQ(Label(1) + QLatin1Char('|') + Label(2), QStringLiteral("rsid|name"));
    EXPECT_EQ(*screen.DataControlColumns(1), QStringList({QStringLiteral("rsid"), QStringLiteral("name")}));
    runtime.RunCommand(QStringLiteral("datctrl=1;next"));
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2), QStringLiteral("50000|Bo"));
    SpecRecord made = screen.RunningSpec().Objects(ObjectKind::DataControl).value(0);
    ASSERT_EQ(made.size(), 12);
    EXPECT_EQ(made[1], folder.filePath(QStringLiteral("dc.db3")));  // the path it was found under
    EXPECT_EQ(made[7], QStringLiteral("2"));                        // the fill counted the records

    // From a command string, and through datctrl= the new control's own record source.
    runtime.RunCommandList(
        QStringLiteral("tdatspec=dc2,dc.db3,t,rsid,name,1,0,0,2,0,2,select * from t where rsid > 1|"));
    ASSERT_EQ(screen.DataControlCount(), 2);
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2), QStringLiteral("50000|Bo"));
    runtime.RunCommand(QStringLiteral("datctrl=1;first"));
    EXPECT_EQ(Box(2), QStringLiteral("Ann"));
    runtime.RunCommand(QStringLiteral("datctrl=2;first"));
    EXPECT_EQ(Box(2), QStringLiteral("Bo"));

    // A data set that does not exist: nothing is made, and no empty data set appears in its place.
    runtime.RunCommand(QStringLiteral("datc="));
    runtime.RunCommand(QStringLiteral("tdatspec=dc3,none.db3,t,rsid,name,1,0,0,2,0,2,select * from t"));
    EXPECT_EQ(screen.DataControlCount(), 2);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("admin.db3"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.db3"))));

    // datc=: the default data control on admin.db3's journal, twelve fields from text box 1.
    QProcess shell;
    shell.start(
        QStringLiteral("sqlite3"),
        {folder.filePath(QStringLiteral("admin.db3")),
         QStringLiteral("create table journal(rsid integer primary key, name text, c3, c4, c5, c6, c7, c8, "
                        "c9, c10, c11, c12); insert into journal values (5, 'Eve', 3, 4, 5, 6, 7, 8, 9, "
                        "10, 11, 12), (6, 'Finn', 3, 4, 5, 6, 7, 8, 9, 10, 11, 'last');")});
    ASSERT_TRUE(shell.waitForFinished());
    runtime.RunCommand(QStringLiteral("datc="));
    ASSERT_EQ(screen.DataControlCount(), 3);
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2) + QLatin1Char('|') + Box(12), QStringLiteral("5|Eve|12"));
    EXPECT_EQ(Label(1) + QLatin1Char('|') + Label(2), QStringLiteral("rsid|name"));
    runtime.RunCommand(QStringLiteral("datctrl=3;last"));
    EXPECT_EQ(Box(1) + QLatin1Char('|') + Box(2) + QLatin1Char('|') + Box(12), QStringLiteral("6|Finn|last"));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
    made = screen.RunningSpec().Objects(ObjectKind::DataControl).value(2);
    made[1].clear();
    EXPECT_EQ(made.join(QLatin1Char(',')),
              QStringLiteral("data control,,journal,rsid,name,1,1,2,12,6,1,select * from journal|"));
}

}  // namespace
}  // namespace kov::test
