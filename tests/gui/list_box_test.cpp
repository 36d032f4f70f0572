// List boxes: the spec line applied, the list commands, the right release and editing items in place.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>

#include "screen/ListEditStrip.h"
#include "screen/Units.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;

// The two lists differ only in their left edge, 100 or 2200 twips, so they sit side by side.
const QString kList = QStringLiteral("listbspec=l,white,black,arial,9,0,0,0,0,1500,100,100,2000,1,,,,");
const QString kList2 = QStringLiteral("listbspec=l,white,black,arial,9,0,0,0,0,1500,2200,100,2000,1,,,,");
const QString kText = QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,2000,3000,0,0,,,,,,,,,");

class ListBoxTest : public ScreenTest {
protected:
    // Lists 1 and 2, combo 1 and text box 1 in the tests below are these objects.
    void SetUp() override { ASSERT_TRUE(Open({kTestWindow, kList, kList2, kTestCombo, kText})); }

    // The casts rely on list boxes being QListViews with a QStringListModel.
    QListView* List(int n) { return static_cast<QListView*>(Object(Kind::ListBox, n)); }
    QStringList Items(int n) { return static_cast<QStringListModel*>(List(n)->model())->stringList(); }
    void SetItems(int n, const QStringList& items) {
        static_cast<QStringListModel*>(List(n)->model())->setStringList(items);
    }
    int Selected(int n) {
        const QModelIndexList rows = List(n)->selectionModel()->selectedIndexes();
        // -1 when nothing is selected, otherwise the first selected row.
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    void Select(int n, int row) { List(n)->setCurrentIndex(List(n)->model()->index(row, 0)); }
    void Run(const QString& command) { runtime.RunCommand(command); }
    QString Path(const QString& name) { return folder.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) {
        QFile file(Path(name));
        // "<missing>" tells a missing file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QPoint ItemCentre(int n, int row) {
        return List(n)->visualRect(List(n)->model()->index(row, 0)).center();
    }
    // Moves carry no button state; presses, releases and double clicks carry the button. The event
    // goes straight to the viewport, where item views take mouse input.
    void SendMouse(QEvent::Type type, int n, QPoint at, Qt::MouseButton button) {
        QWidget* viewport = List(n)->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button,
                          type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
};

TEST_F(ListBoxTest, SpecIsAppliedFieldByField) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton,
                      QStringLiteral("listbspec=n,red,blue,courier new,20,1,1,1,1,900,300,450,1800,0,"
                                     "x,y,,tip text::note=aux,0"),
                      QStringLiteral("listspec=creates nothing")},
                     QStringLiteral("spec.prc")));
    // Running list= adds the built-in list after the spec file's own list.
    Run(QStringLiteral("list="));
    // The two lists of SetUp, then the one spec line and the shortcut; "listspec=" makes none.
    ASSERT_EQ(screen.Count(Kind::ListBox), 4);
    QListView* list = List(3);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(list->font().family().toLower(), QStringLiteral("courier new"));
    EXPECT_TRUE(list->font().bold() && list->font().italic() && list->font().underline() &&
                list->font().strikeOut());
    // Spec fields 900,300,450,1800 give the rectangle (300, 450, 1800, 900): height, left, top and
    // width, each turned from twips into pixels.
    EXPECT_EQ(list->geometry(), QRect(screen::ToPixels(300), screen::ToPixels(450), screen::ToPixels(1800),
                                      screen::ToPixels(900)));
    EXPECT_EQ(list->frameShape(), QFrame::Box);
    EXPECT_EQ(list->toolTip(), QStringLiteral("tip text"));
    EXPECT_TRUE(list->isVisible() && list->isEnabled());
    // The built-in line: a yellow 3D-less list 2200 twips wide with no items.
    EXPECT_EQ(List(4)->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(List(4)->width(), screen::ToPixels(2200));
    EXPECT_TRUE(Items(4).isEmpty());
}

TEST_F(ListBoxTest, SaveThenLoadGivesTheItemsBack) {
    const QStringList items{QStringLiteral("first"), QString(), QStringLiteral("a b;c"),
                            QStringLiteral("ünï")};
    SetItems(1, items);
    Write(QStringLiteral("out.txt"), "old contents\r\n");
    Run(QStringLiteral("listsave=1;out.txt"));
    // Each item is written in UTF-8 followed by CRLF, the empty item included, and one extra CRLF
    // closes the file. The old contents are replaced.
    EXPECT_EQ(Read(QStringLiteral("out.txt")), QByteArray("first\r\n\r\na b;c\r\n\xc3\xbcn\xc3\xaf\r\n\r\n"));
    Run(QStringLiteral("listload=2;out.txt"));
    // Loading drops that closing empty line, so the four items come back as they were.
    EXPECT_EQ(Items(2), items);
    // A new name chosen in the dialog is made; a cancelled dialog writes nothing.
    platform.Answer(Path(QStringLiteral("new.txt")));
    Run(QStringLiteral("listsave=1;new.txt"));
    EXPECT_EQ(Read(QStringLiteral("new.txt")), Read(QStringLiteral("out.txt")));
    platform.Answer(QString());
    // "save" opens the dialog, and the empty answer writes nothing. The two dialogs counted are
    // this one and the one for new.txt.
    Run(QStringLiteral("listsave=1;save"));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("SaveFileDialog")).size(), 2);
}

TEST_F(ListBoxTest, LoadKeepsALastLineThatHoldsAnItem) {
    const struct {
        QByteArray file;
        QStringList items;
    } cases[] = {
        {"a\r\nb\r\n\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"", {}},
        {"\r\n", {}},
    };
    for (const auto& c : cases) {
        // "old" is reset each time to show that loading replaces the items rather than adding to
        // them.
        SetItems(1, {QStringLiteral("old")});
        Write(QStringLiteral("in.txt"), c.file);
        Run(QStringLiteral("listload=1;in.txt"));
        EXPECT_EQ(Items(1), c.items) << c.file.toStdString();
    }
    // A missing file changes nothing; a binary one loads whatever lines it has.
    Run(QStringLiteral("listload=1;missing.txt"));
    // Empty because the last case loaded an empty list, not because of the missing file.
    EXPECT_TRUE(Items(1).isEmpty());
    Write(QStringLiteral("bin.dat"), QByteArray("\x00\xff\xfe\n\x01\x02\x80", 7));
    Run(QStringLiteral("listload=1;bin.dat"));
    // The single "\n" splits the binary bytes into two items.
    EXPECT_EQ(Items(1).size(), 2);
}

TEST_F(ListBoxTest, MovesWithinAndBetweenLists) {
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const struct {
        const char* command;
        int select;  // row selected in list 1 before; -1 none
        QStringList one, two;
        int selectedOne, selectedTwo;
    } cases[] = {
        {"listup=1", 0, abc, {"x"}, 0, -1},
        {"listup=1", 1, {"b", "a", "c"}, {"x"}, 0, -1},
        {"listdown=1", 2, abc, {"x"}, 2, -1},
        {"listdown=1", 0, {"b", "a", "c"}, {"x"}, 1, -1},
        {"listup=1", -1, abc, {"x"}, -1, -1},
        {"listdel=1", 1, {"a", "c"}, {"x"}, -1, -1},
        {"listrone=1;2", 2, {"a", "b"}, {"x", "c"}, 1, 1},
        {"listlone=1;2", 0, {"b", "c"}, {"x", "a"}, 0, 1},
        {"listrone=1;2", -1, abc, {"x"}, -1, -1},
        {"listrall=1;2", 1, {}, {"x", "a", "b", "c"}, -1, 0},
        {"listlall=1;2", 1, {}, {"x", "a", "b", "c"}, -1, 3},
        // Numbers outside the lists do nothing.
        {"listrone=0;2", 0, abc, {"x"}, 0, -1},
        {"listrall=1;400", 0, abc, {"x"}, 0, -1},
        {"listdel=400", 0, abc, {"x"}, 0, -1},
    };
    for (const auto& c : cases) {
        SetItems(1, abc);
        SetItems(2, {QStringLiteral("x")});
        // The lists are reset and the selection set before each case, so the cases are
        // independent.
        if (c.select >= 0) Select(1, c.select);
        // Moves keep the selection on the moved item: up or down swaps it with its neighbour, and
        // at the top or bottom nothing changes. After listrall= list 2 selects its first row,
        // after listlall= its last, and listdel= leaves nothing selected.
        Run(QString::fromLatin1(c.command));
        EXPECT_EQ(Items(1), c.one) << c.command;
        EXPECT_EQ(Items(2), c.two) << c.command;
        EXPECT_EQ(Selected(1), c.selectedOne) << c.command;
        EXPECT_EQ(Selected(2), c.selectedTwo) << c.command;
    }
    // Nothing to move from an empty list.
    SetItems(1, {});
    SetItems(2, {QStringLiteral("x")});
    Run(QStringLiteral("listrone=1;2"));
    EXPECT_EQ(Items(2), QStringList{QStringLiteral("x")});
}

TEST_F(ListBoxTest, CopiesToAndFromCombosTextBoxesAndFiles) {
    const QStringList items{QStringLiteral("one"), QStringLiteral("two")};
    SetItems(1, items);
    // listout= replaces the combo's entries with the list's items.
    Run(QStringLiteral("listout=1;comb1"));
    auto* combo = static_cast<QComboBox*>(Object(Kind::Combo, 1));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0) + combo->itemText(1), QStringLiteral("onetwo"));
    combo->addItem(QStringLiteral("three"));
    // listin= copies every combo entry, including the one added by hand.
    Run(QStringLiteral("listin=2;comb1"));
    EXPECT_EQ(Items(2), items + QStringList{QStringLiteral("three")});

    screen.SetTextBoxText(1, QStringLiteral("l1\r\nl2\r\n"));
    // The text's closing CRLF gives no empty item, and the items from the combo are replaced.
    Run(QStringLiteral("listin=2;text1"));
    EXPECT_EQ(Items(2), QStringList({QStringLiteral("l1"), QStringLiteral("l2")}));

    // A file: its first and last lines are skipped.
    Write(QStringLiteral("in.txt"), "head\r\nx\r\ny\r\ntail\r\n");
    Run(QStringLiteral("listin=2;in.txt"));
    EXPECT_EQ(Items(2), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    platform.Answer(Path(QStringLiteral("in.txt")));
    SetItems(2, {});
    // "open" asks for the file through the dialog, and the same first and last lines are skipped.
    Run(QStringLiteral("listin=2;open"));
    EXPECT_EQ(Items(2), QStringList({QStringLiteral("x"), QStringLiteral("y")}));

    // listout= writes the items without the empty line listsave= adds; a file it names must exist.
    Write(QStringLiteral("out.txt"), "");
    Run(QStringLiteral("listout=1;out.txt"));
    EXPECT_EQ(Read(QStringLiteral("out.txt")), QByteArray("one\r\ntwo\r\n"));
    Run(QStringLiteral("listout=1;absent.txt"));
    // A name that does not exist is not created.
    EXPECT_EQ(Read(QStringLiteral("absent.txt")), QByteArray("<missing>"));
}

TEST_F(ListBoxTest, RightReleaseRunsField16OnlyWhenField17IsSet) {
    ASSERT_TRUE(
        Open({kTestWindow, kTestButton,
              QStringLiteral("listbspec=l,white,black,arial,9,0,0,0,0,900,100,100,2000,1,,note=off,,,"),
              QStringLiteral("listbspec=l,white,black,arial,9,0,0,0,0,900,100,1200,2000,1,,note=on,1,,")},
             QStringLiteral("right.prc")));
    // Lists 3 and 4 come from the spec file. Only list 4 sets field 17, and both right releases
    // make their list the current one.
    for (int n : {3, 4}) {
        SendMouse(QEvent::MouseButtonPress, n, QPoint(5, 5), Qt::RightButton);
        SendMouse(QEvent::MouseButtonRelease, n, QPoint(5, 5), Qt::RightButton);
        EXPECT_EQ(runtime.state().currentList, n);
    }
    EXPECT_EQ(notes, QStringList{QStringLiteral("on")});
}

TEST_F(ListBoxTest, ListEditRewritesTheItemUnderThePointer) {
    SetItems(1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    screen::ListEditStrip& strip = screen.ListEditor();
    // Outside list-edit mode a double click opens nothing.
    SendMouse(QEvent::MouseButtonDblClick, 1, ItemCentre(1, 1), Qt::LeftButton);
    EXPECT_FALSE(strip.IsShown());

    Run(QStringLiteral("listedit="));
    // In edit mode, moving over an item shows the box with that item's text.
    SendMouse(QEvent::MouseMove, 1, ItemCentre(1, 1), Qt::NoButton);
    EXPECT_TRUE(strip.IsBoxShown());
    EXPECT_EQ(strip.Text(), QStringLiteral("b"));
    SendMouse(QEvent::MouseButtonDblClick, 1, ItemCentre(1, 1), Qt::LeftButton);
    ASSERT_TRUE(strip.IsShown());
    EXPECT_FALSE(List(1)->isEnabled());
    // The panel sits 122 twips below the list's top, as wide as the list, and the list is disabled
    // while it is open.
    EXPECT_EQ(strip.Panel()->geometry().top(), List(1)->geometry().top() + screen::ToPixels(122));
    EXPECT_EQ(strip.Panel()->width(), List(1)->width());
    QTest::keyClicks(strip.Box(), QStringLiteral("xy"));
    // Each key typed rewrites the item at once, without waiting for Return.
    EXPECT_EQ(Items(1), QStringList({QStringLiteral("a"), QStringLiteral("bxy"), QStringLiteral("c")}));
    // replacestr= on the list rewrites the item through the same box.
    screen.SetListEditText(QStringLiteral("new"));
    EXPECT_EQ(Items(1).at(1), QStringLiteral("new"));
    // Return closes the strip and enables the list again.
    QTest::keyClick(strip.Box(), Qt::Key_Return);
    EXPECT_FALSE(strip.IsShown());
    EXPECT_TRUE(List(1)->isEnabled());

    // Off again: moving over items shows no box.
    Run(QStringLiteral("listedit="));
    SendMouse(QEvent::MouseMove, 1, ItemCentre(1, 0), Qt::NoButton);
    EXPECT_FALSE(strip.IsBoxShown());
}

}  // namespace
}  // namespace kov::test
