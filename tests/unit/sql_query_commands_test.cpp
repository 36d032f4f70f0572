// The query commands with the real runner and a screen that records what it is given.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "core/commands/QueryCommands.h"
#include "core/data/ShellScript.h"
#include "core/data/SqlRunner.h"
#include "core/runtime/Runtime.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// A screen made of maps keyed by object number; an object exists only once its key is in the map,
// which the tests do with e.g. screen.grids[1]. Grids keep a "text:" or "file:" prefix so a test
// can tell which call filled them.
class FakeScreen : public ScreenAccess {
public:
    struct Box {
        QString text;
        int cursor = 0;
        QString remembered;
    };
    struct Combo {
        QStringList items;
        QString text;
    };
    std::map<int, Box> boxes;
    std::map<int, Combo> combos;
    std::map<int, QString> grids;         // text handed to FillGridFromText / file to LoadGridFromFile
    QList<QStringList> dataControls;      // records of the data controls

    bool HasTextBox(int n) const override { return boxes.count(n) > 0; }
    QString TextBoxText(int n) const override { return boxes.count(n) ? boxes.at(n).text : QString(); }
    void SetTextBoxText(int n, const QString& text) override { boxes[n].text = text; }
    // at() throws std::out_of_range for a box not in the map, so a test must create any box whose
    // cursor a command reads.
    int TextBoxCursor(int n) const override { return boxes.at(n).cursor; }
    void SetTextBoxRememberedText(int n, const QString& text) override { boxes[n].remembered = text; }
    bool HasComboBox(int n) const override { return combos.count(n) > 0; }
    void ClearCombo(int n) override { combos[n].items.clear(); }
    void AddComboItem(int n, const QString& text, int position) override {
        if (position < 0)
            combos[n].items.append(text);
        else
            combos[n].items.insert(position, text);
    }
    void SetComboText(int n, const QString& text) override { combos[n].text = text; }
    bool HasGrid(int n) const override { return grids.count(n) > 0; }
    void FillGridFromText(int n, const QString& text) override { grids[n] = QLatin1String("text:") + text; }
    void LoadGridFromFile(const QString& file, int n) override { grids[n] = QLatin1String("file:") + file; }
    int DataControlCount() const override { return int(dataControls.size()); }
    // The number is 1-based, and the pointer lets a command change the stored record in place, as
    // the data-control test reads back afterwards.
    QStringList* DataControlRecord(int n) override { return &dataControls[n - 1]; }
};

class QueryCommandsTest : public ::testing::Test {
protected:
    // Each test gets an empty temporary program folder, the fake screen and the query commands,
    // and data.db3 holds table t with rows (1,'a'), (2,'b') and (3,'c'). The "\\n" in the SQL is a
    // literal backslash-n that the runner turns into a line break.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        runtime.SetProgramFolder(folder.path());
        runtime.SetScreen(&screen);
        RegisterQueryCommands(runtime.dispatcher());
        runtime.state().currentDataSet = QStringLiteral("data.db3");
        runtime.state().sqlText =
            QStringLiteral("create table t(a,b);\\n insert into t values(1,'a'),(2,'b'),(3,'c');");
        RunSql(runtime, runtime.state().currentDataSet);
    }
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    // Reads XQLqry.sql, the script the runner writes for the shell; empty when the file is
    // missing, which the tests use to show that nothing ran.
    QString Script() const {
        QFile file(Path(QStringLiteral("XQLqry.sql")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    ScriptedPlatform platform;
    Runtime runtime{platform};
    FakeScreen screen;
};

TEST_F(QueryCommandsTest, ExecqryTakesATextBoxAFileOrTheTextItself) {
    screen.boxes[1].text = QStringLiteral("select 'one';");
    screen.boxes[3].text = QStringLiteral("select count(*) from t;");
    // "3" names text box 3, so its count query runs rather than box 1's text.
    runtime.RunCommand(QStringLiteral("execqry=3"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("3"));

    shellscript::WriteFile(Path(QStringLiteral("q.sql")), "select max(a)\r\nfrom t;\r\n\r\n");
    runtime.RunCommand(QStringLiteral("execqry=q.sql"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("3"));
    // The file's CRLF line ends are kept, its trailing blank line is dropped, and the script is
    // wrapped in the runner's separator and .quit lines.
    EXPECT_EQ(Script(), QStringLiteral(".separator , \r\nselect max(a)\r\nfrom t;\r\n.quit\r\n"));

    runtime.RunCommand(QStringLiteral("execqry=select b from t where a = 2;"));
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("b"));

    QFile::remove(Path(QStringLiteral("XQLqry.sql")));
    // An empty argument runs nothing, since the deleted script file is not written again.
    runtime.RunCommand(QStringLiteral("execqry="));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("XQLqry.sql"))));
}

TEST_F(QueryCommandsTest, Query2FillsACombAGridOrATextBox) {
    screen.combos[2].items = QStringList{QStringLiteral("old")};
    // Blanks, upper case and quotes around the SQL are accepted. The old item is replaced and the
    // combo text becomes the first row.
    runtime.RunCommand(QStringLiteral("query2= COMB2 ; \"select b from t order by a;\""));
    EXPECT_EQ(screen.combos[2].items,
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(screen.combos[2].text, QStringLiteral("a"));

    screen.grids[1];
    runtime.RunCommand(QStringLiteral("query2=grid1;select a, b from t where a < 3 order by a;"));
    EXPECT_EQ(screen.grids[1], QStringLiteral("text:1,a\n2,b\n"));

    // The cursor at 1 sits between "[" and "]", so the rows, joined by CRLF, go in there, and the
    // remembered text follows the new text.
    screen.boxes[1] = {QStringLiteral("[]"), 1, QString()};
    runtime.RunCommand(QStringLiteral("query2=text1;select b from t order by a;"));
    EXPECT_EQ(screen.boxes[1].text, QStringLiteral("[a\r\nb\r\nc]"));
    EXPECT_EQ(screen.boxes[1].remembered, screen.boxes[1].text);

    // An index outside the screen's objects: nothing runs.
    QFile::remove(Path(QStringLiteral("XQLqry.sql")));
    runtime.RunCommand(QStringLiteral("query2=comb7;select 1;"));
    // Without a ";" between target and SQL nothing runs either.
    runtime.RunCommand(QStringLiteral("query2=comb2 select 1"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("XQLqry.sql"))));
}

TEST_F(QueryCommandsTest, TextqryRoutesTheTextOfABoxToItsTarget) {
    screen.boxes[1] = {QStringLiteral("select b from t order by a;"), 0, QString()};
    screen.boxes[2] = {QStringLiteral("before"), 0, QString()};
    screen.combos[1];
    runtime.state().currentText = 2;
    runtime.state().Mem(0) = QStringLiteral("from mem0");
    runtime.RunCommand(QStringLiteral("textqry=1;comb1"));
    // Box 2, the current text box before the command, ends with the mem0 value set before the run.
    EXPECT_EQ(screen.boxes[2].text, QStringLiteral("from mem0"));
    EXPECT_EQ(screen.combos[1].items,
              (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(screen.combos[1].text, QStringLiteral("c"));
    EXPECT_EQ(runtime.state().currentCombo, 1);
    EXPECT_EQ(runtime.state().currentText, 1);

    // The "text" target puts the unescaped output before the text at the cursor. (The shell reads
    // the script's lines without their CR.)
    screen.boxes[3] = {QStringLiteral("select 'it''''s\\n two';"), 0, QString()};
    // The output lands in box 3, the box whose text was run, although the target reads "text9".
    runtime.RunCommand(QStringLiteral("textqry=3;text9"));
    EXPECT_EQ(screen.boxes[3].text, QStringLiteral("it's\ntwoselect 'it''''s\\n two';"));
    EXPECT_EQ(screen.boxes[3].remembered, screen.boxes[3].text);
}

TEST_F(QueryCommandsTest, ShowQueryResultToGridAndDataControl) {
    screen.boxes[1].text = QStringLiteral("select a, b from t where a = 2;");
    screen.grids[2];
    // Data control 1 shows columns a and b in text boxes 5 and 6.
    screen.dataControls << QStringLiteral("dc,data.db3,t,a,b,5,0,3,2,1,1,select * from t").split(QLatin1Char(','));
    screen.boxes[5];
    screen.boxes[6];
    ShowQueryResult(runtime, QStringLiteral("grid2"));
    // The grid is loaded from the output file rather than given the text, and it becomes the
    // current grid.
    EXPECT_EQ(screen.grids[2], QLatin1String("file:") + Path(QStringLiteral("XQLrun.out")));
    EXPECT_EQ(runtime.state().currentGrid, 2);
    // The command adds its own ".separator ," line after the runner's.
    EXPECT_TRUE(Script().startsWith(QLatin1String(".separator , \r\n.separator ,\r\nselect a, b")));
    ShowQueryResult(runtime, QStringLiteral("data1"));
    // The record maps columns a and b to boxes 5 and 6, and the query run is box 1's, which
    // selects the row where a = 2.
    EXPECT_EQ(screen.boxes[5].text + QLatin1Char(',') + screen.boxes[6].text, QStringLiteral("2,b"));
    // Field 9 of the record, "1" before the call, now holds "2".
    EXPECT_EQ(screen.dataControls[0][9], QStringLiteral("2"));
}

TEST_F(QueryCommandsTest, ExqryExplainsIntoASingleTextBox) {
    screen.boxes[1] = {QStringLiteral("select * from t;"), 0, QString()};
    runtime.RunCommand(QStringLiteral("exqry=1;1"));
    // The box's query is run prefixed with "explain" under ".explain ON".
    EXPECT_TRUE(Script().contains(QLatin1String(".explain ON\r\nexplain select * from t;")));
    // The cursor is at 0, so the plan goes before the query, which stays at the end of the box.
    EXPECT_TRUE(screen.boxes[1].text.endsWith(QLatin1String("select * from t;")));
    EXPECT_GT(screen.boxes[1].text.size(), QStringLiteral("select * from t;").size());
}

TEST_F(QueryCommandsTest, DelworkToggles) {
    // Each call flips the flag, so two calls bring it back.
    runtime.RunCommand(QStringLiteral("delwork="));
    EXPECT_TRUE(runtime.state().deleteWorkFiles);
    runtime.RunCommand(QStringLiteral("delwork="));
    EXPECT_FALSE(runtime.state().deleteWorkFiles);
}

}  // namespace
}  // namespace kov::test
