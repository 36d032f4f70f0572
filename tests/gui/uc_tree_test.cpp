// The tree control as a widget: the keyboard, the mouse (expander, double click, dragging a node onto
// another), caption editing, what painting draws and asks for, the resize message and a large tree.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "screen/tree/UcTree.h"

namespace kov::test {
namespace {

using screen::UcTree;

// T1..T12 at the top level; T2 holds C1 (with G1), C2, C3; a window of five rows.
class TreeWidgetTest : public ::testing::Test {
public:
    // Sixteen nodes: 12 at the top level, three under T2 and G1 under C1. Everything is collapsed,
    // so 12 rows are exposed.
    void SetUp() override {
        for (int i = 1; i <= 12; ++i) {
            const QString key = QString("T%1").arg(i);
            tree.Add("", key, key, "", "");
        }
        for (const char* child : {"C1", "C2", "C3"}) tree.Add("T2", child, child, "", "");
        tree.Add("C1", "G1", "G1", "", "");
        ShowRows(5);
    }

    // The height fits exactly the given number of rows plus both frame edges. A failed ASSERT here
    // ends only this helper, not the test that called it.
    void ShowRows(int rows) {
        tree.resize(240, rows * tree.RowHeight() + 2 * tree.frameWidth());
        tree.show();
        ASSERT_EQ(tree.PageSize(), rows);
    }

    // Centre of the caption's rectangle, in the viewport coordinates that the mouse events below
    // use.
    QPoint CaptionAt(const QString& key) const { return tree.CaptionRect(key).center(); }

    // A fresh fixture, and so a fresh tree, for every TEST_F. Cases inside one test share this
    // tree, though.
    UcTree tree;
};

// Position is the 1-based exposed row at the top of the five-row window. With 12 rows exposed, End
// goes to position 12 - 4 = 8. Page Down from the window's last row moves four rows, T5 to T9, and
// scrolls until T9 is the last row again at position 5. Keypad star on T2 exposes C1, G1, C2 and
// C3, 16 rows in all. T2's last new row is row 6, so the window scrolls to position 2.
TEST_F(TreeWidgetTest, KeysMoveTheSelectionExpandCollapseAndScroll) {
    struct Case {
        const char* name;
        const char* start;
        std::function<void(UcTree&)> setup;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
        int position;  // 0: not looked at
        std::function<bool(const UcTree&)> check;
    };
    const auto none = [](UcTree&) {};
    const auto expandT2 = [](UcTree& t) { t.Expand("T2", false); };
    // Builds a setup step that scrolls the window to the given top row before the key is sent.
    const auto at = [](int position) { return [position](UcTree& t) { t.SetPosition(position); }; };
    const auto exposed = [](int count) {
        return [count](const UcTree& t) { return t.ExposedCount() == count; };
    };
    const Case cases[] = {
        {"down", "T1", none, Qt::Key_Down, {}, "T2", 1, nullptr},
        {"up at the top", "T1", none, Qt::Key_Up, {}, "T1", 1, nullptr},
        {"down on the last row scrolls one", "T5", none, Qt::Key_Down, {}, "T6", 2, nullptr},
        {"up on the first row scrolls one", "T3", at(3), Qt::Key_Up, {}, "T2", 2, nullptr},
        {"home", "T7", none, Qt::Key_Home, {}, "T1", 1, nullptr},
        {"end", "T1", none, Qt::Key_End, {}, "T12", 8, nullptr},
        {"page down", "T1", none, Qt::Key_PageDown, {}, "T5", 1, nullptr},
        {"page down from the last row", "T5", none, Qt::Key_PageDown, {}, "T9", 5, nullptr},
        {"page up from the last row", "T9", at(5), Qt::Key_PageUp, {}, "T5", 5, nullptr},
        {"page up from the first row", "T5", at(5), Qt::Key_PageUp, {}, "T1", 1, nullptr},
        {"keys first bring the selection into view", "T1", at(8), Qt::Key_Down, {}, "T2", 1, nullptr},
        {"left on a collapsed top-level node", "T3", none, Qt::Key_Left, {}, "T3", 1, exposed(12)},
        {"left collapses", "T2", expandT2, Qt::Key_Left, {}, "T2", 1, exposed(12)},
        {"left on a child selects the parent", "C2", expandT2, Qt::Key_Left, {}, "T2", 1, exposed(15)},
        {"right expands", "T2", none, Qt::Key_Right, {}, "T2", 1, exposed(15)},
        {"right on an expanded node goes down", "T2", expandT2, Qt::Key_Right, {}, "C1", 1, exposed(15)},
        {"enter expands", "T2", none, Qt::Key_Return, {}, "T2", 1, exposed(15)},
        {"keypad star expands all below", "T2", none, Qt::Key_Asterisk, Qt::KeypadModifier, "T2", 2,
         exposed(16)},
        {"shift keypad star collapses all below", "T2", [](UcTree& t) { t.Expand("T2", true); },
         Qt::Key_Asterisk, Qt::KeypadModifier | Qt::ShiftModifier, "T2", 2,
         [](const UcTree& t) { return t.ExposedCount() == 12 && !t.Item("C1")->expanded; }},
        {"star off the keypad does nothing", "T2", none, Qt::Key_Asterisk, {}, "T2", 1, exposed(12)},
        {"delete removes and selects the next",
         "T3",
         none,
         Qt::Key_Delete,
         {},
         "T4",
         1,
         [](const UcTree& t) { return t.Item("T3") == nullptr && t.Count() == 15; }},
    };
    for (const Case& c : cases) {
        UcTree& t = tree;
        // Resets expansion, selection and scrolling before each case. As the node tests show,
        // CollapseAll selects the first node and puts position 1 at the top.
        t.CollapseAll();
        t.Select(c.start);
        c.setup(t);
        // Qt::Key(c.key) turns the stored int back into a key code. The modifiers pick the keypad
        // star apart from the plain one.
        QTest::keyClick(&t, Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(t.SelectedKey(), c.selected) << c.name;
        if (c.position) {
            EXPECT_EQ(t.Position(), c.position) << c.name;
        }
        if (c.check) {
            EXPECT_TRUE(c.check(t)) << c.name;
        }
        if (!t.Item("T3")) t.Add("", "T3", "T3", "", "");  // put back what delete took (now last)
    }
}

// Each keyboard move announces the node it reached once: Down gives T2, then End jumps straight to
// T12 with a single signal.
TEST_F(TreeWidgetTest, KeyboardSelectionIsAnnounced) {
    tree.Select("T1");
    QSignalSpy selected(&tree, &UcTree::NodeSelected);
    QTest::keyClick(&tree, Qt::Key_Down);
    QTest::keyClick(&tree, Qt::Key_End);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(0).at(0).toString(), "T2");
    EXPECT_EQ(selected.at(1).at(0).toString(), "T12");
}

// F2 edits the selected caption in place. The box starts at the caption's left edge with the whole
// caption selected. It is as wide as the text with two underscores in front, and it widens as the
// text grows. Enter stores the caption and emits the key and the new caption.
TEST_F(TreeWidgetTest, F2EditsTheCaptionAndEnterStoresIt) {
    tree.Select("T3");
    QSignalSpy changed(&tree, &UcTree::NodeCaptionChanged);
    QTest::keyClick(&tree, Qt::Key_F2);
    QLineEdit* box = tree.EditBox();
    ASSERT_TRUE(tree.IsEditing());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->selectedText(), "T3");
    EXPECT_EQ(box->x(), tree.CaptionRect("T3").x());
    const QFontMetrics metrics(box->font());
    EXPECT_EQ(box->width(), metrics.horizontalAdvance("__T3"));
    // The whole caption is selected, so the typed text replaces "T3".
    QTest::keyClicks(box, "A much longer caption");
    EXPECT_EQ(box->width(), metrics.horizontalAdvance("__A much longer caption"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(tree.IsEditing());
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "T3");
    EXPECT_EQ(changed.at(0).at(1).toString(), "A much longer caption");
    EXPECT_EQ(tree.Item("T3")->caption, "A much longer caption");
}

// Three ways to cancel an edit. In each, the text typed so far is thrown away: no signal is
// emitted and the caption stays "T3".
TEST_F(TreeWidgetTest, EscapeFocusLossOrAPressOnACaptionCancelsTheEdit) {
    struct Case {
        const char* name;
        std::function<void(TreeWidgetTest&)> cancel;
    };
    const Case cases[] = {
        {"escape", [](TreeWidgetTest& f) { QTest::keyClick(f.tree.EditBox(), Qt::Key_Escape); }},
        {"focus lost",
         [](TreeWidgetTest& f) {
             QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
             QApplication::sendEvent(f.tree.EditBox(), &out);
         }},
        {"press on a caption",
         [](TreeWidgetTest& f) {
             QTest::mouseClick(f.tree.viewport(), Qt::LeftButton, {}, f.CaptionAt("T5"));
         }},
    };
    for (const Case& c : cases) {
        tree.Select("T3");
        QSignalSpy changed(&tree, &UcTree::NodeCaptionChanged);
        // StartLabelEdit edits the selected node, the same as F2.
        tree.StartLabelEdit();
        ASSERT_TRUE(tree.IsEditing()) << c.name;
        QTest::keyClicks(tree.EditBox(), "new");
        c.cancel(*this);
        EXPECT_FALSE(tree.IsEditing()) << c.name;
        EXPECT_FALSE(tree.EditBox()->isVisible()) << c.name;
        EXPECT_EQ(changed.count(), 0) << c.name;
        EXPECT_EQ(tree.Item("T3")->caption, "T3") << c.name;
    }
}

// A single click on the expander toggles the node, and a double click on the caption or the icon
// toggles it too.
TEST_F(TreeWidgetTest, ExpanderClickAndDoubleClickOnCaptionOrIconToggle) {
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.ExpanderRect("T2").center());
    EXPECT_TRUE(tree.Item("T2")->expanded);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.ExpanderRect("T2").center());
    EXPECT_FALSE(tree.Item("T2")->expanded);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, CaptionAt("T2"));
    EXPECT_TRUE(tree.Item("T2")->expanded);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.IconRect("T2").center());
    EXPECT_FALSE(tree.Item("T2")->expanded);
    // A click on a caption selects without toggling.
    QSignalSpy selected(&tree, &UcTree::NodeSelected);
    // A right-button click is used here. It still moves the selection and announces it once.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, CaptionAt("T4"));
    EXPECT_EQ(tree.SelectedKey(), "T4");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_FALSE(tree.Item("T2")->expanded);
}

// Pressing on one caption and releasing on another makes the first node the last child of the
// second, and the second is expanded.
TEST_F(TreeWidgetTest, DraggingACaptionOntoAnotherMovesTheNodeThere) {
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, CaptionAt("T3"));
    QTest::mouseMove(tree.viewport(), CaptionAt("T4"));
    // The drop target is shown on red.
    const QRect target = tree.CaptionRect("T4");
    const QImage shown = tree.viewport()->grab().toImage();
    // One pixel inside the right edge, so the sample lands on the drop target's caption
    // background.
    EXPECT_EQ(QColor(shown.pixel(target.right() - 1, target.center().y())), QColor(Qt::red));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, CaptionAt("T4"));
    EXPECT_EQ(tree.Item("T3")->parent->key, "T4");
    EXPECT_EQ(tree.Item("T3")->depth, 2);
    EXPECT_TRUE(tree.Item("T4")->expanded);

    // Onto one of its own descendants: nothing changes.
    tree.Expand("T2", false);
    const QStringList before = tree.NodeLines();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, CaptionAt("T2"));
    QTest::mouseMove(tree.viewport(), CaptionAt("C1"));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, CaptionAt("C1"));
    EXPECT_EQ(tree.NodeLines(), before);
}

TEST_F(TreeWidgetTest, DraggingOverTheLastOrFirstRowScrollsOneRow) {
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, CaptionAt("T2"));
    // The middle of the fifth row, counting rows from 0 at the top of the viewport.
    const int lastRowY = 4 * tree.RowHeight() + tree.RowHeight() / 2;
    QTest::mouseMove(tree.viewport(), QPoint(60, lastRowY));
    // Each move over the last row scrolls one more row, so a second move one pixel lower takes the
    // window from 2 to 3.
    EXPECT_EQ(tree.Position(), 2);
    QTest::mouseMove(tree.viewport(), QPoint(60, lastRowY + 1));
    EXPECT_EQ(tree.Position(), 3);
    // Over the first row the window scrolls back one row.
    QTest::mouseMove(tree.viewport(), QPoint(60, tree.RowHeight() / 2));
    EXPECT_EQ(tree.Position(), 2);
    // At position 2 the first row holds T2 itself. The drop lands on the dragged node, and T2
    // stays under the root.
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(60, tree.RowHeight() / 2));
    EXPECT_EQ(tree.Item("T2")->parent, tree.Root());
}

// Each resize emits a Message with the node count, the rows that fit, the exposed rows and the
// rows in view. T2 is expanded, so 15 of the 16 nodes are exposed.
TEST_F(TreeWidgetTest, ResizeReportsWhatTheWindowHolds) {
    tree.Expand("T2", false);
    struct Case {
        int rows;
        int position;
        const char* text;
    };
    // Position 99 lies past the last top row, yet five rows are still reported in view. With 20
    // rows, all 15 exposed rows fit.
    const Case cases[] = {
        {5, 99,
         "Tree contains 16 nodes and is capable of displaying 5 at any one time\r\n...of these, 15 items are "
         "'exposed' (i.e. they are not contained within collapsed parent nodes)...\r\n5 can be seen in the "
         "viewport above"},
        {20, 1,
         "Tree contains 16 nodes and is capable of displaying 20 at any one time\r\n...of these, 15 items "
         "are "
         "'exposed' (i.e. they are not contained within collapsed parent nodes)...\r\n15 can be seen in the "
         "viewport above"},
    };
    for (const Case& c : cases) {
        tree.SetPosition(c.position);
        QSignalSpy message(&tree, &UcTree::Message);
        tree.resize(260, c.rows * tree.RowHeight() + 2 * tree.frameWidth());
        ASSERT_GE(message.count(), 1);
        EXPECT_EQ(message.last().at(0).toString(), QString(c.text));
    }
}

TEST_F(TreeWidgetTest, PaintingDrawsColoursAndAsksOnlyForPicturesInView) {
    QStringList asked;
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    // The loader is called with a node's image key. It records each call and always hands back the
    // same blue square.
    tree.SetImageLoader([&](const QString& key) {
        asked << key;
        return blue;
    });
    // Removes the fixture's nodes, so the window shows K0 to K4.
    tree.Clear();
    for (int i = 0; i < 1000; ++i)
        tree.Add("", QString("K%1").arg(i), "caption", QString("img%1").arg(i % 500), "");
    tree.Add("K1", "K1a", "child", "", "");
    tree.Select("K1");
    QImage shown = tree.viewport()->grab().toImage();
    // Only the five rows in view ask for pictures, even though the 1000 nodes use 500 different
    // image keys.
    EXPECT_EQ(asked, QStringList({"img0", "img1", "img2", "img3", "img4"}));
    tree.viewport()->grab();
    // A second paint finds the pictures already loaded.
    EXPECT_EQ(asked.size(), 5);  // asked once per key

    const QRect caption = tree.CaptionRect("K1");
    // K1 is selected, so its caption is painted in the selected colour. The far right of the same
    // row keeps the background colour.
    EXPECT_EQ(QColor(shown.pixel(caption.right() - 1, caption.center().y())), tree.SelectedNodeColour());
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 2, caption.center().y())), tree.BackColor());
    EXPECT_EQ(QColor(shown.pixel(tree.IconRect("K1").center())), QColor(Qt::blue));
    const auto inked = [&](const QRect& box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (QColor(shown.pixel(x, y)) != tree.BackColor()) return true;
        return false;
    };
    // K1 has a child, so an expander is drawn. K0 has none, so its expander box holds only the
    // background.
    EXPECT_TRUE(inked(tree.ExpanderRect("K1")));
    EXPECT_FALSE(inked(tree.ExpanderRect("K0")));

    QPixmap picture(8, 8);
    picture.fill(Qt::magenta);
    tree.SetPicture(picture);
    shown = tree.viewport()->grab().toImage();
    // The picture is painted from the viewport's top-left corner, over the rows.
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(Qt::magenta));

    tree.Clear();
    tree.Add("", "again", "again", "img0", "");
    tree.viewport()->grab();
    EXPECT_EQ(asked.size(), 6);  // Clear forgot the pictures
}

// Counts the paint events the viewport gets.
class PaintCounter : public QObject {
public:
    // Counts each paint and returns false, so the viewport still receives and handles every event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(TreeWidgetTest, AnimatedScrollsRedrawAtEveryStep) {
    for (int i = 13; i <= 100; ++i) tree.Add("", QString("T%1").arg(i), "T", "", "");
    // Lets paints still pending from the adds run before the counter is installed, so they are not
    // counted.
    QCoreApplication::processEvents();
    tree.Select("T1");
    PaintCounter counter;
    tree.viewport()->installEventFilter(&counter);
    tree.SetAnimationSpeed(1);
    // With 100 exposed rows the last top row is 100 - 4 = 96, and 96 - 1 = 95 rows are scrolled.
    // The steps are 2 + 4 + 8 + 16 + 32 = 62, then the rest, 33: six steps, each one painted
    // before the key press returns.
    QTest::keyClick(&tree, Qt::Key_End);  // 95 rows: 2, 4, 8, 16, 32 and 33
    EXPECT_EQ(tree.Position(), 96);
    EXPECT_GE(counter.paints, 6);
    tree.SetAnimationSpeed(0);
    counter.paints = 0;
    QTest::keyClick(&tree, Qt::Key_Home);
    EXPECT_EQ(tree.Position(), 1);
    EXPECT_EQ(counter.paints, 0);  // one repaint later, from the event loop
}

// A node with i % 10 == 0 starts a chain at the top level. The other nine in each group go one
// below the node before them, so there are 10000 top-level nodes and n99999, the tenth of its
// chain, has depth 10.
TEST(UcTreeLarge, AHundredThousandNodesInTenLevels) {
    UcTree tree;
    tree.resize(300, 400);
    // Shown before the nodes are added, so every add happens while the tree is on screen.
    tree.show();
    // Chains of ten: every tenth node at the top level, each other under the one before it.
    for (int i = 0; i < 100000; ++i)
        tree.Add(i % 10 ? QString("n%1").arg(i - 1) : QString(), QString("n%1").arg(i),
                 QString("Node %1").arg(i), "", "");
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.Count(), 100000);
    EXPECT_EQ(tree.ExposedCount(), 10000);
    EXPECT_EQ(tree.Item("n99999")->depth, 10);
    tree.ExpandAll();
    QTest::keyClick(&tree, Qt::Key_End);
    EXPECT_EQ(tree.ExposedCount(), 100000);
    EXPECT_EQ(tree.SelectedKey(), "n99999");
    EXPECT_EQ(tree.Position(), tree.LastPosition());
    // ExposedKey counts from 0 and Position from 1, so the window's last row is at index Position
    // - 1 + PageSize - 1.
    EXPECT_EQ(tree.ExposedKey(tree.Position() - 1 + tree.PageSize() - 1), "n99999");
    tree.viewport()->grab();
    tree.CollapseAll();
    EXPECT_EQ(tree.ExposedCount(), 10000);
    // CollapseAll moves the selection to the first node, as in the smaller tree.
    EXPECT_EQ(tree.SelectedKey(), "n0");
}

}  // namespace
}  // namespace kov::test
