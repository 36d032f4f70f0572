// The process makeprc= writes, opened as the started kov opens it: its data control works against
// the real shell (first, next, add), also on a table without rows, and its grid lists the table.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include "core/commands/CoreCommands.h"
#include "screen/PopupMenus.h"
#include "screen/grid/UcGrid.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

class GeneratedProcessTest : public ScreenTest {
protected:
    void SetUp() override {
        RegisterCoreCommands(runtime.dispatcher());
        // The screen pops its menu up once at the start: closed unchosen here.
        savedChoice = screen::SetMenuChoice([this](QMenu&, QPoint) {
            ++menusShown;
            return 0;
        });
        ASSERT_EQ(
            Shell(QStringLiteral("create table customers(rsid integer primary key autoincrement, name text, "
                                 "city text); insert into customers(name, city) values ('Adams', 'Rome'), "
                                 "('Smith', 'Oslo'); create table prospects(rsid integer primary key "
                                 "autoincrement, name text, city text);")),
            QString());
    }
    void TearDown() override {
        screen::SetMenuChoice(savedChoice);
        QDir::setCurrent(savedFolder);
    }

    QString Shell(const QString& sql) const {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {folder.filePath(QStringLiteral("shop.db3")), sql});
        shell.waitForFinished();
        return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
    }
    // makeprc= on the table, then the written file opened as the started runtime would open it.
    bool GenerateAndOpen(const QString& table) {
        runtime.state().currentDataSet = folder.filePath(QStringLiteral("shop.db3"));
        runtime.state().Var(Variable::Table) = table;
        platform.Answer(QStringLiteral("no"));
        runtime.RunCommand(QStringLiteral("makeprc="));
        if (platform.CallsTo(QStringLiteral("StartProgram|/bin/sh|")).size() != 1) return false;
        // The help box shown at the start waits 16 seconds for its reader: closed as soon as it shows.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this, table] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QDialog*>(window);
                if (box && box->isVisible() && box->windowTitle() == table + QLatin1Char(' ')) {
                    ++helpShown;
                    box->close();
                }
            }
        });
        closer.start(20);
        return screen.ScreenFileOpen(folder.filePath(table + QStringLiteral("MK.prc")));
    }
    QString Boxes() const {
        return screen.TextBoxText(1) + QLatin1Char('|') + screen.TextBoxText(2) + QLatin1Char('|') +
               screen.TextBoxText(3);
    }
    void Type(const QString& name, const QString& city) {
        screen.SetTextBoxText(2, name);
        screen.SetTextBoxText(3, city);
    }

    const QString savedFolder = QDir::currentPath();
    screen::MenuChoice savedChoice;
    int menusShown = 0;
    int helpShown = 0;
};

TEST_F(GeneratedProcessTest, TheDataControlStepsAndAddsAndTheGridListsTheTable) {
    ASSERT_TRUE(GenerateAndOpen(QStringLiteral("customers")));
    EXPECT_EQ(screen.Count(ObjectKind::Text), 4);  // one box per column and the find box
    EXPECT_EQ(screen.DataControlCount(), 1);
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(helpShown, 1);
    EXPECT_EQ(Boxes(), QStringLiteral("1|Adams|Rome"));
    runtime.RunCommand(QStringLiteral("datctrl=1;next"));
    EXPECT_EQ(Boxes(), QStringLiteral("2|Smith|Oslo"));

    Type(QStringLiteral("Jones"), QStringLiteral("Lima"));
    runtime.RunCommandList(QStringLiteral("datctrl=1;add|cmd=GRIDQRY|"));
    EXPECT_EQ(Shell(QStringLiteral("select rsid, name, city from customers where rsid = 3;")),
              QStringLiteral("3|Jones|Lima"));
    auto* grid = static_cast<screen::UcGrid*>(Object(ObjectKind::Grid, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Data(3, 2), QStringLiteral("Jones"));

    runtime.RunCommand(QStringLiteral("datctrl=1;first"));
    EXPECT_EQ(Boxes(), QStringLiteral("1|Adams|Rome"));
}

TEST_F(GeneratedProcessTest, AnEmptyTableGetsItsFieldsAndTakesItsFirstRecord) {
    ASSERT_TRUE(GenerateAndOpen(QStringLiteral("prospects")));
    EXPECT_EQ(screen.Count(ObjectKind::Text), 4);
    Type(QStringLiteral("Moreau"), QStringLiteral("Lyon"));
    runtime.RunCommand(QStringLiteral("datctrl=1;add"));
    EXPECT_EQ(Shell(QStringLiteral("select rsid, name, city from prospects;")),
              QStringLiteral("1|Moreau|Lyon"));
    runtime.RunCommand(QStringLiteral("datctrl=1;first"));
    EXPECT_EQ(Boxes(), QStringLiteral("1|Moreau|Lyon"));
}

// A first column that the user types (no id the database assigns): the process leaves key-column mode
// off, so a record added as P-1 / Widget is stored with its part number.
TEST_F(GeneratedProcessTest, ATableWithoutAnAssignedIdStoresItsFirstColumn) {
    ASSERT_EQ(Shell(QStringLiteral(
                  "create table parts(pno text, descr text); insert into parts values ('P-0', 'Bolt');")),
              QString());
    ASSERT_TRUE(GenerateAndOpen(QStringLiteral("parts")));
    EXPECT_FALSE(runtime.state().keyColumnMode);
    EXPECT_EQ(screen.TextBoxText(1) + QLatin1Char('|') + screen.TextBoxText(2), QStringLiteral("P-0|Bolt"));
    screen.SetTextBoxText(1, QStringLiteral("P-1"));
    screen.SetTextBoxText(2, QStringLiteral("Widget"));
    runtime.RunCommandList(QStringLiteral("datctrl=1;add|cmd=GRIDQRY|"));
    EXPECT_EQ(Shell(QStringLiteral("select pno, descr from parts order by pno;")),
              QStringLiteral("P-0|Bolt\nP-1|Widget"));
    runtime.RunCommand(QStringLiteral("datctrl=1;last"));
    screen.SetTextBoxText(2, QStringLiteral("Sprocket"));
    runtime.RunCommand(QStringLiteral("datctrl=1;update"));
    EXPECT_EQ(Shell(QStringLiteral("select pno, descr from parts order by pno;")),
              QStringLiteral("P-0|Bolt\nP-1|Sprocket"));
}

}  // namespace
}  // namespace kov::test
