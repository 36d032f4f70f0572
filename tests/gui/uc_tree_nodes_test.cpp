// The tree control's nodes: adding (and the keys failed adds get), removing and the selection after
// it, moving, sorting, the exposed list, scrolling when a node is expanded, and the animation steps.
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "screen/tree/UcTree.h"

namespace kov::test {
namespace {

using screen::UcTree;

// One row for AddAll: the parent's key, where an empty parent puts the node at the top level with
// depth 1, and the new node's own key.
struct NodeRow {
    const char* parent;
    const char* key;
};

// Each node's caption is its key; images are left empty.
void AddAll(UcTree& tree, std::initializer_list<NodeRow> rows) {
    // Rows go in the order given, so a parent must come before its children. The key that Add
    // returns is dropped, so a failed add in the list is not noticed here.
    for (const NodeRow& row : rows) tree.Add(row.parent, row.key, row.key, QString(), QString());
}

// Reads rows 0 to ExposedCount()-1 through ExposedKey. The result holds, in display order, only
// the nodes not hidden under a collapsed parent.
QStringList Exposed(const UcTree& tree) {
    QStringList keys;
    for (int i = 0; i < tree.ExposedCount(); ++i) keys << tree.ExposedKey(i);
    return keys;
}

// A: A1 (A1a), A2; B: B1, B2, B3; C
void AddSample(UcTree& tree) {
    // Nine nodes. Nothing is expanded, so only A, B and C are exposed until a test expands
    // something.
    AddAll(tree, {{"", "A"},
                  {"A", "A1"},
                  {"A1", "A1a"},
                  {"A", "A2"},
                  {"", "B"},
                  {"B", "B1"},
                  {"B", "B2"},
                  {"B", "B3"},
                  {"", "C"}});
}

// Depth counts from 1 at the top level. Top-level nodes hang under a hidden root that has kRootKey
// and the caption "Root". The root never appears in NodeLines, where a top-level node's parent
// field is empty.
TEST(UcTreeNodes, AddBuildsTheHierarchyAndNodeLinesInDisplayOrder) {
    UcTree tree;
    tree.Add("", "k1", "Top", "FOLDER", "OPEN");
    tree.Add("k1", "k2", "Child", "LEAF", "");
    tree.Add("", "k3", "Other", "", "");
    EXPECT_EQ(tree.Count(), 3);
    const screen::TreeNode* child = tree.Item("k2");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->depth, 2);
    EXPECT_EQ(child->parent, tree.Item("k1"));
    EXPECT_EQ(tree.Item("k1")->depth, 1);
    EXPECT_EQ(tree.Item("k1")->parent->key, UcTree::kRootKey);
    EXPECT_EQ(tree.Item("k1")->parent->caption, "Root");
    EXPECT_EQ(tree.Item("nope"), nullptr);
    // Each line is "node=" followed by parent, key, caption, both image keys and a trailing empty
    // field. k2's second image is empty, which gives "LEAF,,".
    EXPECT_EQ(tree.NodeLines(),
              QStringList({"node=,k1,Top,FOLDER,OPEN,", "node=k1,k2,Child,LEAF,,", "node=,k3,Other,,,"}));
    // Nothing selected yet: the first node added stands in.
    EXPECT_EQ(tree.SelectedKey(), "k1");
}

// Three kinds of failed add: a duplicate key, a missing parent, and the root's own key. Each still
// adds the node, but under a generated key that Add returns instead of the one asked for.
TEST(UcTreeNodes, FailedAddsGetUniqueTimeKeysAndGoOn) {
    UcTree tree;
    tree.Add("", "dup", "first", "", "");
    // Several failures within the same second must not collide.
    const QString second = tree.Add("", "dup", "second", "", "");
    const QString third = tree.Add("", "dup", "third", "", "");
    const QString orphan = tree.Add("no such parent", "own", "orphan", "", "");
    const QString taken = tree.Add("", UcTree::kRootKey, "root's key", "", "");
    // The pattern needs at least seven digits: six, then one or more. The keys made by the four
    // failures are told apart only by what follows the first six.
    const QRegularExpression timeKey(QStringLiteral("^\\d{6}\\d+$"));
    for (const QString& key : {second, third, orphan, taken}) {
        EXPECT_TRUE(timeKey.match(key).hasMatch()) << key.toStdString();
        ASSERT_NE(tree.Item(key), nullptr);
        EXPECT_EQ(tree.Item(key)->depth, 1);  // a missing parent leaves the node at the top level
    }
    EXPECT_EQ(QSet<QString>({second, third, orphan, taken}).size(), 4);
    // The first "dup" plus four nodes under generated keys. No failed add is dropped.
    EXPECT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.Item("dup")->caption, "first");
    EXPECT_EQ(tree.Item(orphan)->caption, "orphan");
    // The orphan never got the key it asked for.
    EXPECT_EQ(tree.Item("own"), nullptr);
}

// The selection after a removal comes from the removed node's place in the tree: its next sibling,
// else its previous sibling, else its parent. Removing a node also removes its whole subtree, so 9
// - 4 = 5 nodes are left when A goes.
TEST(UcTreeNodes, RemoveTakesDescendantsAndSelectsParentNextOrPrevious) {
    struct Case {
        const char* remove;
        const char* selected;
        int count;
    };
    const Case cases[] = {
        {"A1a", "A1", 8},  // only child: the parent
        {"B1", "B2", 8},   // the next sibling
        {"B2", "B3", 8},   // the next sibling
        {"B3", "B2", 8},   // the last child: the previous sibling
        {"A", "B", 5},     // with its three descendants
        {"C", "B", 8},
    };
    for (const Case& c : cases) {
        UcTree tree;
        AddSample(tree);
        // A2 is selected before each removal. Cases such as B1 then show that the earlier
        // selection is not kept.
        tree.Select("A2");
        ASSERT_TRUE(tree.Remove(c.remove)) << c.remove;
        EXPECT_EQ(tree.SelectedKey(), c.selected) << c.remove;
        EXPECT_EQ(tree.Count(), c.count) << c.remove;
        EXPECT_EQ(tree.Item(c.remove), nullptr);
        // A substring test. It also catches a leftover child whose parent field still names the
        // removed key.
        for (const QString& line : tree.NodeLines()) EXPECT_FALSE(line.contains(c.remove)) << c.remove;
    }
    UcTree tree;
    AddSample(tree);
    // An unknown key is refused with false.
    EXPECT_FALSE(tree.Remove("missing"));
    tree.Remove("A");
    // Removed keys may be added again.
    EXPECT_EQ(tree.Add("B", "A1", "again", "", ""), "A1");
    EXPECT_EQ(tree.Item("A1")->depth, 2);
}

// Each refused move leaves NodeLines exactly as it was. The refusals are: the current parent, the
// node itself, the node's own descendant, the top level when the node is already there (""), and
// an unknown parent.
TEST(UcTreeNodes, SetParentRefusesLoopsAndRecomputesDepths) {
    struct Refusal {
        const char* key;
        const char* parent;
    };
    for (const Refusal& r : {Refusal{"A1", "A"}, Refusal{"A1", "A1"}, Refusal{"A", "A1a"}, Refusal{"A", ""},
                             Refusal{"A", "missing"}}) {
        UcTree tree;
        AddSample(tree);
        const QStringList before = tree.NodeLines();
        EXPECT_FALSE(tree.SetParent(r.key, r.parent)) << r.key << " under " << r.parent;
        EXPECT_EQ(tree.NodeLines(), before);
    }

    UcTree tree;
    AddSample(tree);
    // B has depth 1 and B3 has depth 2, so A1 becomes 3 and A1a becomes 4. The new parent is
    // expanded, and A1 is added after B3's other children.
    ASSERT_TRUE(tree.SetParent("A1", "B3"));
    EXPECT_EQ(tree.Item("A1")->parent->key, "B3");
    EXPECT_EQ(tree.Item("A1")->depth, 3);
    EXPECT_EQ(tree.Item("A1a")->depth, 4);
    EXPECT_TRUE(tree.Item("B3")->expanded);
    EXPECT_EQ(tree.Item("B3")->children.back()->key, "A1");
    EXPECT_TRUE(tree.IsDescendentOf("A1a", "B"));
    EXPECT_FALSE(tree.IsDescendentOf("A1a", "A"));
    // "" means the top level. A1 goes in after C, so A1a, the last in depth-first order, supplies
    // the last line.
    ASSERT_TRUE(tree.SetParent("A1", ""));  // back to the top level, last
    EXPECT_EQ(tree.Item("A1a")->depth, 2);
    EXPECT_EQ(tree.NodeLines().last(), "node=A1,A1a,A1a,,,");
}

// Top-level captions are added as beta, Alpha, alpha, Gamma, and beta's children as z, Y, x. Alpha
// and alpha compare equal without case, so they keep the order they were added in. Each child list
// is sorted too, and NodeLines puts beta's children straight after beta.
TEST(UcTreeNodes, SortOrdersEveryLevelIgnoringCaseAndKeepsEqualsInOrder) {
    UcTree tree;
    for (const char* caption : {"beta", "Alpha", "alpha", "Gamma"}) tree.Add("", caption, caption, "", "");
    for (const char* caption : {"z", "Y", "x"}) tree.Add("beta", QString("beta-") + caption, caption, "", "");
    tree.Sort();
    QStringList captions;
    // Field 2 of "node=parent,key,caption,..." is the caption.
    for (const QString& line : tree.NodeLines()) captions << line.section(u',', 2, 2);
    EXPECT_EQ(captions, QStringList({"Alpha", "alpha", "beta", "x", "Y", "z", "Gamma"}));
}

// Expand and Collapse take a second argument that also applies the change to every descendant. A
// node's own expanded flag is kept while an ancestor is collapsed, and it takes effect only once
// the whole path is expanded.
TEST(UcTreeNodes, ExposedListFollowsExpandAndCollapse) {
    struct Case {
        const char* name;
        std::function<void(UcTree&)> act;
        QStringList exposed;
    };
    const Case cases[] = {
        {"all collapsed", [](UcTree&) {}, {"A", "B", "C"}},
        {"expand A", [](UcTree& t) { t.Expand("A", false); }, {"A", "A1", "A2", "B", "C"}},
        {"expand A cascade", [](UcTree& t) { t.Expand("A", true); }, {"A", "A1", "A1a", "A2", "B", "C"}},
        {"inner expanded under a collapsed one", [](UcTree& t) { t.Expand("A1", false); }, {"A", "B", "C"}},
        {"collapse keeps inner state",
         [](UcTree& t) {
             t.Expand("A", true);
             t.Collapse("A", false);
             t.Expand("A", false);
         },
         {"A", "A1", "A1a", "A2", "B", "C"}},
        {"collapse cascade",
         [](UcTree& t) {
             t.Expand("A", true);
             t.Collapse("A", true);
             t.Expand("A", false);
         },
         {"A", "A1", "A2", "B", "C"}},
        {"expand all",
         [](UcTree& t) { t.ExpandAll(); },
         {"A", "A1", "A1a", "A2", "B", "B1", "B2", "B3", "C"}},
        {"adding under an expanded node",
         [](UcTree& t) {
             t.Expand("B", false);
             t.Add("B", "B4", "B4", "", "");
             t.Add("A", "A3", "A3", "", "");
         },
         {"A", "B", "B1", "B2", "B3", "B4", "C"}},
    };
    for (const Case& c : cases) {
        UcTree tree;
        AddSample(tree);
        c.act(tree);
        EXPECT_EQ(Exposed(tree), c.exposed) << c.name;
    }
}

// Collapsing an ancestor of the selected node moves the selection to the node being collapsed.
// Collapsing anything else leaves the selection alone.
TEST(UcTreeNodes, CollapsingTakesTheSelectionAlongAndCollapseAllSelectsTheFirstNode) {
    UcTree tree;
    AddSample(tree);
    tree.ExpandAll();
    QSignalSpy selected(&tree, &UcTree::NodeSelected);
    tree.Select("A1a");
    // Select emits NodeSelected once, with the key as its first argument.
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "A1a");
    tree.Collapse("A", false);
    EXPECT_EQ(tree.SelectedKey(), "A");
    tree.Select("B2");
    tree.Collapse("A", false);  // the selection is elsewhere
    EXPECT_EQ(tree.SelectedKey(), "B2");
    tree.CollapseAll();
    EXPECT_EQ(tree.SelectedKey(), "A");
    EXPECT_EQ(Exposed(tree), QStringList({"A", "B", "C"}));
    // Position is 1-based: 1 means the first exposed row is at the top of the window.
    EXPECT_EQ(tree.Position(), 1);
}

// A window of five rows over P1..P12, Pn with children as the case says.
TEST(UcTreeNodes, ExpandingScrollsNewRowsIntoViewButKeepsTheNode) {
    struct Case {
        const char* node;
        int children;
        int startPosition;
        int position;
    };
    // Position is the 1-based exposed row at the top of the five-row window. For P4 with 3
    // children from position 1, the children land on rows 5, 6 and 7, so the top becomes 7 - 5 + 1
    // = 3. For P2 with 10 children, the last child would need a top of 8, but P2 sits on row 2, so
    // the top stops at 2.
    const Case cases[] = {
        {"P3", 2, 1, 1},   // the new rows fit below
        {"P4", 3, 1, 3},   // scrolled just enough for the last new row
        {"P2", 10, 1, 2},  // scrolled no further than the node on the first row
        {"P1", 10, 1, 1},  // already on the first row
        {"P6", 1, 2, 3},   // on the last row
    };
    for (const Case& c : cases) {
        UcTree tree;
        for (int i = 1; i <= 12; ++i) tree.Add("", QString("P%1").arg(i), "P", "", "");
        for (int i = 0; i < c.children; ++i)
            tree.Add(c.node, QString("%1-%2").arg(c.node).arg(i), "c", "", "");
        // Five rows plus the frame on both sides, so that exactly five rows fit.
        tree.resize(200, 5 * tree.RowHeight() + 2 * tree.frameWidth());
        tree.show();
        ASSERT_EQ(tree.PageSize(), 5);
        tree.SetPosition(c.startPosition);
        tree.Expand(c.node, false);
        EXPECT_EQ(tree.Position(), c.position) << c.node;
        EXPECT_EQ(tree.verticalScrollBar()->value(), c.position);
        // The scroll bar's value equals Position. Its maximum is the last top row, ExposedCount -
        // 5 + 1. For P4 that is 12 + 3 - 4 = 11.
        EXPECT_EQ(tree.verticalScrollBar()->maximum(), tree.ExposedCount() - 4);
        EXPECT_EQ(tree.verticalScrollBar()->pageStep(), 5);
    }
}

// The steps double from 2, with the rest in one final step. For 10: 2 + 4 = 6, then 8 is more than
// the 4 left, so the last step is 4. For 14: 2 + 4 + 8 = 14 exactly. A negative count uses its
// size. For 3000, the steps 2 to 512 add up to 1022, and the remaining 1978 comes in one step.
TEST(UcTreeNodes, AnimationGoesInDoublingStepsThenTheRest) {
    struct Case {
        int rows;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {0, {}},
        {1, {1}},
        {2, {2}},
        {10, {2, 4, 4}},
        {14, {2, 4, 8}},
        {-7, {2, 4, 1}},
        {3000, {2, 4, 8, 16, 32, 64, 128, 256, 512, 1978}},  // no step of 1024
    };
    for (const Case& c : cases) EXPECT_EQ(UcTree::AnimationSteps(c.rows), c.steps) << c.rows;

    UcTree tree;
    // A speed below 1 is stored as 0, the default. 1.2 is kept as given.
    tree.SetAnimationSpeed(0.9);
    EXPECT_EQ(tree.AnimationSpeed(), 0);
    tree.SetAnimationSpeed(1.2);
    EXPECT_EQ(tree.AnimationSpeed(), 1.2);
}

TEST(UcTreeNodes, PropertiesStartAtTheirDefaults) {
    UcTree tree;
    EXPECT_EQ(tree.IconSize(), 16);
    EXPECT_EQ(tree.Indentation(), 16);
    EXPECT_EQ(tree.FontSize(), 10);
    EXPECT_EQ(tree.NodeColour(), QColor(0, 128, 0));
    EXPECT_EQ(tree.SelectedNodeColour(), QColor(255, 255, 0));
    EXPECT_EQ(tree.AnimationSpeed(), 0);
    EXPECT_EQ(tree.BackColor(), QColor(0xC0, 0xFF, 0xFF));
    // The row height is at least the icon size plus 2, and it grows with the icon.
    EXPECT_GE(tree.RowHeight(), tree.IconSize() + 2);
    tree.SetIconSize(40);
    EXPECT_GE(tree.RowHeight(), 42);
}

TEST(UcTreeNodes, ANodeFileOfOneDeepChainLoadsSavesMovesAndGoes) {
    // 300,000 levels: every walk of the tree must do without the stack, and the depth counter stops
    // at its largest value instead of turning negative.
    constexpr int kLevels = 300000;
    // Lines end in CRLF and carry only parent, key and caption. The image fields are missing, and
    // the saved lines later show them empty.
    QString text = QStringLiteral("node=,n0,top\r\n");
    for (int i = 1; i < kLevels; ++i) text += QStringLiteral("node=n%1,n%2,c\r\n").arg(i - 1).arg(i);
    UcTree tree;
    screen::AddNodeText(tree, text);
    ASSERT_EQ(tree.Count(), kLevels);
    // The deepest node would be depth 300000 but reads 32767.
    EXPECT_EQ(tree.Item(QStringLiteral("n%1").arg(kLevels - 1))->depth, 32767);
    const QStringList lines = tree.NodeLines();
    ASSERT_EQ(lines.size(), kLevels);
    EXPECT_EQ(lines.last(), QStringLiteral("node=n%1,n%2,c,,,").arg(kLevels - 2).arg(kLevels - 1));
    // Expanding with descendants opens the whole chain, so all 300000 nodes become exposed.
    tree.Expand(QStringLiteral("n0"), true);
    EXPECT_EQ(tree.ExposedCount(), kLevels);
    tree.Add(QString(), QStringLiteral("other"), QStringLiteral("other"), QString(), QString());
    // The depth is recomputed down the moved chain: other is 1, n1 is 2, n2 is 3.
    EXPECT_TRUE(tree.SetParent(QStringLiteral("n1"), QStringLiteral("other")));
    EXPECT_EQ(tree.Item(QStringLiteral("n2"))->depth, 3);
    // Removes other together with n1 to n299999, 300000 nodes in all, so only n0 is left.
    EXPECT_TRUE(tree.Remove(QStringLiteral("other")));
    EXPECT_EQ(tree.Count(), 1);
}

}  // namespace
}  // namespace kov::test
