// Data trees on a process screen: node files, data-set trees from the schema, the right release on
// data-set, table and other nodes, and the tree commands.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "screen/Units.h"
#include "screen/grid/UcGrid.h"
#include "screen/tree/UcTree.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using screen::UcTree;

// A tree whose Shift-right release notes "shift" and whose Shift-left release notes "left".
const QString kTreeLine =
    QStringLiteral("treespec=t,white,black,3000,100,400,3000,,,,,,,,,note=left,note=shift,,tree tip,");
// A grid that a right release on a table node can fill once it exists.
const QString kGridLine = QStringLiteral("gridspec=g,white,black,arial,0,0,0,2000,3500,400,3000");

class TreeViewTest : public ScreenTest {
protected:
    void OpenTree(const QStringList& extra = {}) {
        ASSERT_TRUE(Open(QStringList{kTestWindow, kTestButton, kTreeLine} + extra));
        ASSERT_NE(Tree(), nullptr);
    }
    // Object returns the screen's nth tree object; the cast holds only because that object was
    // built from a treespec= line.
    UcTree* Tree(int n = 1) { return static_cast<UcTree*>(Object(ObjectKind::Tree, n)); }
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs the external sqlite3 shell on the data-set path with the given SQL; the test fails if
    // the shell has not finished within 10 seconds.
    void Sqlite(const QString& dataSet, const QString& sql) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {Path(dataSet), sql});
        ASSERT_TRUE(shell.waitForFinished(10000));
    }
    // A release of the button on the selected node, as the router hands it to the kind.
    void Release(Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The release goes straight to the router for tree 1, so it acts on whichever node is
        // selected, not on the node under (5, 5).
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), button, Qt::NoButton,
                          modifiers);
        screen.router().Release(ObjectKind::Tree, 1, &event);
    }
    // Returns the captions of the node's direct children in order; an unknown key gives an empty
    // list.
    QStringList Children(const QString& key) {
        QStringList captions;
        if (const screen::TreeNode* node = Tree()->Item(key))
            for (const screen::TreeNode* child : node->children) captions << child->caption;
        return captions;
    }
};

// Lines read as nodes whether they are upper or lower case and whether or not they are indented,
// and a last line without a line break is still read. Lines that are not node lines are skipped,
// which leaves four nodes.
TEST_F(TreeViewTest, NodeFilesAddTopLevelNodesAndChildren) {
    OpenTree();
    Write(QStringLiteral("nodes.tre"),
          "// a comment line\r\n"
          "node=,k1,Top,FOLDER,OPEN\r\n"
          "  NODE=k1,k2,Child,LEAF,ignored,\r\n"
          "something else\r\n"
          "node=k1,k3,Second,LEAF,\r\n"
          "node=k3,k4,Last line without a break,LEAF");
    runtime.RunCommand(QStringLiteral("treein=1;nodes.tre"));
    ASSERT_EQ(Tree()->Count(), 4);
    const screen::TreeNode* top = Tree()->Item(QStringLiteral("k1"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->caption, QStringLiteral("Top"));
    EXPECT_EQ(top->expandedImageKey, QStringLiteral("OPEN"));
    EXPECT_EQ(Children(QStringLiteral("k1")), (QStringList{"Child", "Second"}));
    EXPECT_TRUE(Tree()->Item(QStringLiteral("k2"))->expandedImageKey.isEmpty());
    // Depth counts from 1 at the top level: k1 is 1, k3 under it is 2, and k4 under k3 is 3.
    EXPECT_EQ(Tree()->Item(QStringLiteral("k4"))->depth, 3);
    // The file is recorded as it was named, not as a full path.
    EXPECT_EQ(runtime.state().treeNodeFiles, QStringList{QStringLiteral("nodes.tre")});
    // A missing file, a tree that does not exist: nothing.
    runtime.RunCommand(QStringLiteral("treein=1;missing.tre"));
    runtime.RunCommand(QStringLiteral("treein=2;nodes.tre"));
    EXPECT_EQ(Tree()->Count(), 4);
}

TEST_F(TreeViewTest, DataSetTreesListTablesAndColumnsAndLeaveNodeLines) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) GTEST_SKIP() << "no sqlite3";
    OpenTree();
    Sqlite(QStringLiteral("shop.db3"),
           QStringLiteral("create table items (id integer primary key autoincrement, price DECIMAL(10,2), "
                          "name text); create table \"order\" (a, \"b c\");"));
    runtime.state().currentDataSet = Path(QStringLiteral("shop.db3"));
    runtime.RunCommand(QStringLiteral("treein=1;data"));
    // The Tables node is keyed by the data set's full path, so its children are looked up by that
    // path.
    const QString tables = Path(QStringLiteral("shop.db3"));
    EXPECT_EQ(Children(QStringLiteral("shop.db3")), QStringList{QStringLiteral("Tables")});
    // The shell writes a quoted name's table as CREATE TABLE IF NOT EXISTS: the name is what follows.
    EXPECT_EQ(Children(tables), (QStringList{"items", "sqlite_sequence", "\"order\""}));
    // DECIMAL(10,2) stays one column.
    EXPECT_EQ(Children(QStringLiteral("Recshopitems")), (QStringList{"id", "price", "name"}));
    // A column's key is the table node's key followed by the column's 1-based position: price is
    // the second column of items, so Recshopitems plus 2.
    EXPECT_EQ(Tree()->Item(QStringLiteral("Recshopitems2"))->caption, QStringLiteral("price"));
    EXPECT_EQ(Tree()->Item(QStringLiteral("Recshopitems2"))->imageKey, QStringLiteral("ATTACH"));
    EXPECT_EQ(Children(QStringLiteral("Recshop\"order\"")), (QStringList{"a", "b c"}));
    // Only the Tables key, the full path, is recorded as a loaded data set.
    EXPECT_EQ(runtime.state().treeDataSets, QStringList{tables});
    QFile out(Path(QStringLiteral("XQLrun.out")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(out.readAll());
    // The tree is also written out as node= lines in the format treein= reads: the root has an
    // empty parent, the file name as both key and caption, and CLOSEDFOLD and OPEN as its images.
    EXPECT_TRUE(lines.startsWith(QStringLiteral("node=,shop.db3,shop.db3,CLOSEDFOLD,OPEN,\r\n")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("node=Recshopitems,Recshopitems2,price,ATTACH,LEAF,\r\n")));
}

TEST_F(TreeViewTest, RightReleasesSelectDataSetsShowTablesOrRunTheKey) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) GTEST_SKIP() << "no sqlite3";
    OpenTree();
    Sqlite(QStringLiteral("shop.db3"), QStringLiteral("create table items (id, name); insert into items "
                                                      "values (1, 'pen'), (2, 'ink');"));
    runtime.state().currentDataSet = Path(QStringLiteral("shop.db3"));
    runtime.RunCommand(QStringLiteral("treein=1;data"));
    // Without a grid a table node only names the table and its data set.
    runtime.state().currentDataSet.clear();
    Tree()->Select(QStringLiteral("Recshopitems"));
    Release(Qt::RightButton);
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("items"));
    EXPECT_EQ(runtime.state().Var(Variable::Table), QStringLiteral("items"));
    EXPECT_EQ(runtime.state().currentDataSet, Path(QStringLiteral("shop.db3")));
    // With one, the table fills the current grid.
    runtime.RunCommand(kGridLine);
    Release(Qt::RightButton);
    auto* grid = static_cast<screen::UcGrid*>(Object(ObjectKind::Grid, 1));
    // Row 0 holds the column names; the second record's name is ink.
    EXPECT_EQ(grid->CellText(0, 2), QStringLiteral("name"));
    EXPECT_EQ(grid->Data(2, 2), QStringLiteral("ink"));
    // Any other node runs its key; Shift runs field 17 (right) or 16 (others).
    Write(QStringLiteral("more.tre"), "node=,note=the key ran,Run me,LEAF,\r\n");
    runtime.RunCommand(QStringLiteral("treein=1;more.tre"));
    Tree()->Select(QStringLiteral("note=the key ran"));
    Release(Qt::RightButton);
    EXPECT_EQ(runtime.state().Mem(0), QStringLiteral("note=the key ran"));
    Release(Qt::RightButton, Qt::ShiftModifier);
    Release(Qt::LeftButton, Qt::ShiftModifier);
    // notes gathers each note= run in order: the key's own, then field 17 on Shift-right and field
    // 16 on Shift-left, counted from treespec's first field t.
    EXPECT_EQ(notes, (QStringList{"the key ran", "shift", "left"}));
}

TEST_F(TreeViewTest, CommandsKeepToTheirRangesAndTrees) {
    OpenTree();
    struct Case {
        const char* command;
        int fontSize;
        double speed;
    };
    // The font size starts at 10 and accepts 8 and 32 but not 7 or 33; tree 2 does not exist, so
    // 12 changes nothing. The speed starts at 0 and takes 1.5 but not 0.9 or 2.5.
    const Case cases[] = {
        {"treefontsize=1;7", 10, 0},  {"treefontsize=1;33", 10, 0}, {"treefontsize=1;8", 8, 0},
        {"treefontsize=1;32", 32, 0}, {"treefontsize=2;12", 32, 0}, {"treespeed=1;0.9", 32, 0},
        {"treespeed=1;1.5", 32, 1.5}, {"treespeed=1;2.5", 32, 1.5},
    };
    for (const Case& c : cases) {
        runtime.RunCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(Tree()->FontSize(), c.fontSize) << c.command;
        EXPECT_DOUBLE_EQ(Tree()->AnimationSpeed(), c.speed) << c.command;
    }
    runtime.RunCommand(QStringLiteral("treemove=1;1500;"));
    // Record keeps the treespec fields from index 0, so index 4 is field 5; the empty second value
    // leaves field 6 at 400. 1500 units show as an x of 100 pixels.
    EXPECT_EQ(screen.Record(ObjectKind::Tree, 1)->at(4), QStringLiteral("1500"));
    EXPECT_EQ(screen.Record(ObjectKind::Tree, 1)->at(5), QStringLiteral("400"));
    EXPECT_EQ(Tree()->x(), 100);
    runtime.RunCommand(QStringLiteral("treeoff=1"));
    EXPECT_FALSE(Tree()->isVisible());
    runtime.RunCommand(QStringLiteral("treepop=1"));
    EXPECT_TRUE(Tree()->isVisible());
    runtime.RunCommand(QStringLiteral("treegraf=1;nosuchicon"));
    // An unknown icon name leaves the first tree icon as CLOSEDFOLD.
    EXPECT_EQ(runtime.state().treeIcons.value(0), QStringLiteral("CLOSEDFOLD"));

    // Indentation 0 to 32, icon size 16 to 48, a caption colour up to &HFFFFFF; others are ignored.
    struct Setting {
        const char* command;
        int indentation;
        int iconSize;
    };
    // An iconSize of -1 means the case does not check the icon size; the rejected values 33, 15
    // and 49 leave the previous setting in place, and tree 2 leaves tree 1 alone.
    const Setting settings[] = {
        {"treeindent=1;20", 20, -1}, {"treeindent=1;33", 20, -1}, {"treeindent=1;0", 0, -1},
        {"treeicosize=1;32", 0, 32}, {"treeicosize=1;15", 0, 32}, {"treeicosize=1;49", 0, 32},
        {"treeindent=2;10", 0, 32},
    };
    for (const Setting& c : settings) {
        runtime.RunCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(Tree()->Indentation(), c.indentation) << c.command;
        if (c.iconSize >= 0) {
            EXPECT_EQ(Tree()->IconSize(), c.iconSize) << c.command;
        }
    }
    runtime.RunCommand(QStringLiteral("treefcolor=1;255"));
    // 255 sets only the lowest byte, which comes out as pure red; -1 is refused and red stays.
    EXPECT_EQ(Tree()->NodeColour(), QColor(Qt::red));
    runtime.RunCommand(QStringLiteral("treefcolor=1;-1"));
    EXPECT_EQ(Tree()->NodeColour(), QColor(Qt::red));
    // treesize= keeps an empty value, stores the others in fields 4 and 7.
    runtime.RunCommand(QStringLiteral("treesize=1;;4500"));
    EXPECT_EQ(screen.Record(ObjectKind::Tree, 1)->at(3), QStringLiteral("3000"));
    EXPECT_EQ(screen.Record(ObjectKind::Tree, 1)->at(6), QStringLiteral("4500"));
    EXPECT_EQ(Tree()->width(), screen::ToPixels(4500));
    // treezord= 1 sends the tree behind its siblings, 0 brings it to the front; 10 and more do nothing.
    const auto place = [&] {
        QList<QObject*> widgets;
        for (QObject* child : Tree()->parentWidget()->children())
            if (child->isWidgetType()) widgets << child;
        const qsizetype at = widgets.indexOf(Tree());
        // Counts only widget children, whose order is their stacking order: first is at the back,
        // last at the front.
        return at == 0 ? -1 : at == widgets.size() - 1 ? 1 : 0;  // back, front, between
    };
    runtime.RunCommand(QStringLiteral("treezord=1;1"));
    EXPECT_EQ(place(), -1);
    runtime.RunCommand(QStringLiteral("treezord=1;10"));
    EXPECT_EQ(place(), -1);
    runtime.RunCommand(QStringLiteral("treezord=1;0"));
    EXPECT_EQ(place(), 1);
    // treeon= for a tree that does not exist does not undo the treeoff= before it.
    runtime.RunCommandList(QStringLiteral("treeoff=1|treeon=2"));
    EXPECT_FALSE(Tree()->isVisible());
    runtime.RunCommand(QStringLiteral("treeon=1"));
    EXPECT_TRUE(Tree()->isVisible());
    // treepic= loads a picture file as the tree's background; a file that is not there changes nothing.
    runtime.RunCommand(QStringLiteral("treepic=1;nosuch.png"));
    EXPECT_TRUE(Tree()->Picture().isNull());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("back.png"))));
    runtime.RunCommand(QStringLiteral("treepic=1;back.png"));
    EXPECT_FALSE(Tree()->Picture().isNull());

    Write(QStringLiteral("nodes.tre"), "node=,b,beta,LEAF\r\nnode=,a,Alpha,LEAF\r\nnode=b,c,child,LEAF\r\n");
    runtime.RunCommandList(QStringLiteral("treein=1;nodes.tre|treesort=1"));
    // Sorting puts Alpha ahead of beta at the top level.
    EXPECT_EQ(Tree()->ExposedKey(0), QStringLiteral("a"));
    runtime.RunCommand(QStringLiteral("treexall="));
    // Expanding all shows b's child c as well, making three; collapsing leaves the two top-level
    // nodes.
    EXPECT_EQ(Tree()->ExposedCount(), 3);
    runtime.RunCommand(QStringLiteral("treecoll="));
    EXPECT_EQ(Tree()->ExposedCount(), 2);
    // treefresh= builds the tree again from what was loaded; treeclr= forgets it.
    runtime.RunCommand(QStringLiteral("treefresh="));
    // Rebuilds from the recorded node file, giving the same three nodes.
    EXPECT_EQ(Tree()->Count(), 3);
    runtime.RunCommand(QStringLiteral("treeclr="));
    EXPECT_EQ(Tree()->Count(), 0);
    EXPECT_TRUE(runtime.state().treeNodeFiles.isEmpty());
}

TEST_F(TreeViewTest, OddNodeFilesAndDataSetsLoadWithoutLoss) {
    OpenTree();
    QByteArray text = "node=missing,orphan,Child before its parent,LEAF\r\n"
                      "node=,a|b=c,Key with a bar and an equals sign,LEAF\r\n"
                      "node=,long," + QByteArray(1 << 20, 'x') + ",LEAF\r\n";
    for (int i = 0; i < 10000; ++i) text += "node=,same,Duplicate " + QByteArray::number(i) + ",LEAF\r\n";
    Write(QStringLiteral("odd.tre"), text);
    runtime.RunCommand(QStringLiteral("treein=1;odd.tre"));
    // Every line is a node: the orphan and the duplicates under keys of their own.
    EXPECT_EQ(Tree()->Count(), 10003);
    EXPECT_NE(Tree()->Item(QStringLiteral("a|b=c")), nullptr);
    EXPECT_EQ(Tree()->Item(QStringLiteral("long"))->caption.size(), 1 << 20);
    runtime.RunCommand(QStringLiteral("treeclr="));

    // A data set without tables and a text file named as a data set give the data-set nodes only.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) GTEST_SKIP() << "no sqlite3";
    // Setting user_version makes the shell write a database file that holds no tables.
    Sqlite(QStringLiteral("empty.db3"), QStringLiteral("pragma user_version = 1;"));
    Write(QStringLiteral("text.db3"), "not a data set\r\n");
    for (const QString& dataSet : {QStringLiteral("empty.db3"), QStringLiteral("text.db3")}) {
        runtime.state().currentDataSet = Path(dataSet);
        runtime.RunCommand(QStringLiteral("treefromdb="));
        // The root is keyed by the file name and always gets a Tables node; that node, keyed by
        // the full path, stays empty for both the empty data set and the text file.
        EXPECT_EQ(Children(dataSet), QStringList{QStringLiteral("Tables")}) << dataSet.toStdString();
        EXPECT_TRUE(Children(Path(dataSet)).isEmpty()) << dataSet.toStdString();
    }
}

}  // namespace
}  // namespace kov::test
