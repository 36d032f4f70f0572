// Every command that fills a combo box, and what the box holds afterwards: its items in order, the
// item it is on and the text it shows.
#include <QComboBox>
#include <QFile>
#include <algorithm>

#include "core/commands/CoreCommands.h"
#include "core/data/SqlRunner.h"
#include "screen/kinds/KindModule.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

const QString kText = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,2000,3000,0,0,,,,,,,,,");

struct ComboState {
    QStringList items;
    int current = -1;
    QString shown;
    bool operator==(const ComboState&) const = default;
};

void PrintTo(const ComboState& state, std::ostream* out) {
    *out << "items [" << state.items.join(QLatin1Char('|')).toStdString() << "] current " << state.current
         << " shown \"" << state.shown.toStdString() << "\"";
}

QStringList Rows(int from, int to) {
    QStringList rows;
    for (int i = from; i <= to; ++i) rows << QStringLiteral("row %1").arg(i);
    return rows;
}

QStringList Reversed(QStringList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

class ComboFillTest : public ScreenTest {
protected:
    ComboFillTest() { RegisterCoreCommands(runtime.dispatcher()); }

    void SetUp() override {
        ASSERT_TRUE(Open({kTestWindow, kText, kTestCombo, kTestCombo}));
        runtime.state().currentDataSet = QStringLiteral("data.db3");
    }

    // In data.db3, RecordSets names three record sets and table t holds (i, "row i") for i = 1 to
    // rows; tables.db3 holds three tables.
    void MakeData(int rows) {
        runtime.state().sqlText =
            QStringLiteral("create table RecordSets(a, b, c);\\n "
                           "insert into RecordSets values(1, 'x', 'first'), (2, 'y', 'second'), "
                           "(3, 'z', 'third');\\n "
                           "create table t(a, b);\\n "
                           "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into t select i, 'row ' || i from n;")
                .arg(rows);
        RunSql(runtime, QStringLiteral("data.db3"));
        runtime.state().sqlText =
            QStringLiteral("create table alpha(a);\\n create table beta(b);\\n create table gamma(c);");
        RunSql(runtime, QStringLiteral("tables.db3"));
    }

    // Combo n as it is made: "Combo<n>" and "KOV", on no item, showing nothing.
    void Renew(int n) {
        auto* combo = static_cast<QComboBox*>(Object(ObjectKind::Combo, n));
        combo->clear();
        combo->setEditText(QString());
        screen::ModuleOf(ObjectKind::Combo)->created(screen, n);
    }

    ComboState State(int n) {
        const auto* combo = static_cast<QComboBox*>(Object(ObjectKind::Combo, n));
        ComboState state;
        for (int i = 0; i < combo->count(); ++i) state.items << combo->itemText(i);
        state.current = combo->currentIndex();
        state.shown = combo->currentText();
        return state;
    }
};

// Each filling command on a new box (which holds "Combo<n>" and "KOV", on no item, showing nothing).
TEST_F(ComboFillTest, EachFillingCommandLeavesItsItemsOrderAndText) {
    MakeData(5);
    QFile lines(folder.filePath(QStringLiteral("lines.txt")));
    ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
    lines.write("one\r\ntwo\r\nthree\r\n");
    lines.close();

    const QStringList fresh{QStringLiteral("Combo2"), QStringLiteral("KOV")};
    struct Case {
        const char* dataSet;
        const char* mem0;      // textqry= first puts mem0 into the current text box
        const char* commands;  // separated by "|" when one command prepares the next
        ComboState expected;
    };
    const Case cases[] = {
        // query2=: the result in its own order, on the last item, showing the first.
        {"data.db3", "", "query2=comb2;select b from t order by a;", {Rows(1, 5), 4, QStringLiteral("row 1")}},
        {"data.db3", "", "query2=comb2;select b from t where a > 5;", {{}, -1, QString()}},
        // textqry= to a combo: each line put on top, so the last line comes first.
        {"data.db3", "select b from t order by a;", "textqry=1;comb2", {Reversed(Rows(1, 5)), 4, QStringLiteral("row 5")}},
        // combin=: the file's lines, each put on top.
        {"data.db3", "", "combin=2;lines.txt",
         {{QStringLiteral("three"), QStringLiteral("two"), QStringLiteral("one")}, 2, QStringLiteral("three")}},
        // db2comb=: the tables into the current combo, each put on top, the first shown.
        {"tables.db3", "", "selcomb=2|db2comb=",
         {{QStringLiteral("gamma"), QStringLiteral("beta"), QStringLiteral("alpha")}, 2, QStringLiteral("alpha")}},
        // A one-letter table name among the first two stops the list where it stands.
        {"data.db3", "", "selcomb=2|db2comb=", {{QStringLiteral("RecordSets")}, 0, QStringLiteral("RecordSets")}},
        // getsetlist=: the record-set names, each put on top.
        {"data.db3", "", "getsetlist=2",
         {{QStringLiteral("third"), QStringLiteral("second"), QStringLiteral("first")}, 2, QStringLiteral("third")}},
        // combfrom=: mem0 put on top; an empty box goes on it.
        {"data.db3", "zz", "combfrom=2", {QStringList{QStringLiteral("zz")} + fresh, -1, QString()}},
        {"data.db3", "zz", "combclr=2|combfrom=2", {{QStringLiteral("zz")}, 0, QStringLiteral("zz")}},
        // textout= and reclist2= add behind the items there are.
        {"data.db3", "", "textout=1;comb2",
         {fresh + QStringList{QStringLiteral("select b from t order by a;")}, -1, QString()}},
        {"data.db3", "a,b,c", "reclist2=comb2;,",
         {fresh + QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, -1,
          QStringLiteral("c")}},
    };
    for (const Case& c : cases) {
        Renew(2);
        runtime.state().currentDataSet = QString::fromLatin1(c.dataSet);
        runtime.state().Mem(0) = QString::fromLatin1(c.mem0);
        screen.SetTextBoxText(1, QStringLiteral("select b from t order by a;"));
        ASSERT_EQ(State(2), (ComboState{fresh, -1, QString()}));
        for (const QString& command : QString::fromLatin1(c.commands).split(QLatin1Char('|')))
            runtime.RunCommand(command);
        EXPECT_EQ(State(2), c.expected) << c.commands;
        EXPECT_EQ(State(1).items, QStringList({QStringLiteral("Combo1"), QStringLiteral("KOV")})) << c.commands;
    }
}

// Filling a box that already holds items and shows a text.
TEST_F(ComboFillTest, FillingABoxInUseReplacesOrKeepsWhatItShows) {
    MakeData(3);
    auto* combo = static_cast<QComboBox*>(Object(ObjectKind::Combo, 1));
    combo->setCurrentIndex(1);
    screen.SetComboText(1, QStringLiteral("typed"));
    runtime.state().Mem(0) = QStringLiteral("p;q");
    runtime.RunCommand(QStringLiteral("reclist2=comb1;;"));
    EXPECT_EQ(State(1), (ComboState{{QStringLiteral("Combo1"), QStringLiteral("KOV"), QStringLiteral("p"),
                                     QStringLiteral("q")},
                                    1,
                                    QStringLiteral("q")}));
    runtime.RunCommand(QStringLiteral("query2=comb1;select b from t order by a desc;"));
    EXPECT_EQ(State(1), (ComboState{Reversed(Rows(1, 3)), 2, QStringLiteral("row 3")}));
}

// Adding a list at once leaves the box as adding its items one after another at the same place
// does, into a plain box, keeping the text shown.
TEST_F(ComboFillTest, AddingAListIsAddingEachItemInTurn) {
    const QStringList before{QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")};
    const QStringList added{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (const int count : {0, 3}) {
        for (const int current : {-1, 0, 2}) {
            if (current >= count) continue;
            for (const int position : {-1, 0, 1, 3, 5}) {
                for (const int adding : {1, 3}) {
                    QComboBox plain;
                    plain.setEditable(true);
                    plain.setInsertPolicy(QComboBox::NoInsert);
                    plain.addItems(before.first(count));
                    plain.setCurrentIndex(current);
                    plain.setEditText(QStringLiteral("typed"));
                    for (const QString& item : added.first(adding)) {
                        const QString shown = plain.currentText();
                        plain.insertItem(position < 0 || position > plain.count() ? plain.count() : position, item);
                        plain.setEditText(shown);
                    }
                    ComboState expected;
                    for (int i = 0; i < plain.count(); ++i) expected.items << plain.itemText(i);
                    expected.current = plain.currentIndex();
                    expected.shown = plain.currentText();

                    auto* combo = static_cast<QComboBox*>(Object(ObjectKind::Combo, 1));
                    screen.ClearCombo(1);
                    screen.AddComboItems(1, before.first(count), -1);
                    combo->setCurrentIndex(current);
                    screen.SetComboText(1, QStringLiteral("typed"));
                    screen.AddComboItems(1, added.first(adding), position);
                    EXPECT_EQ(State(1), expected)
                        << count << " items, on " << current << ", " << adding << " added at " << position;
                }
            }
        }
    }
}

TEST_F(ComboFillTest, AHundredThousandRowsFillTheBoxInTheirOrder) {
    constexpr int kRows = 100000;
    MakeData(kRows);
    runtime.RunCommand(QStringLiteral("query2=comb1;select b from t order by a;"));
    EXPECT_EQ(State(1), (ComboState{Rows(1, kRows), kRows - 1, QStringLiteral("row 1")}));
}

}  // namespace
}  // namespace kov::test
