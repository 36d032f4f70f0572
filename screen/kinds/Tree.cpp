// Data trees ("treespec="): node files and data-set schemas shown as trees. A right release runs the
// selected node's key, except on data-set and table nodes, which select the data set or show the
// table in the current grid. Every command whose word begins "tree" or "db2tree" comes here through
// the kind's family.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMouseEvent>
#include <QPixmap>

#include "core/commands/CommandArguments.h"
#include "core/commands/ValueSources.h"
#include "core/data/SqlRunner.h"
#include "core/data/SqlText.h"
#include "core/data/WorkFiles.h"
#include "core/platform/Platform.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "core/text/TextDecoding.h"
#include "screen/IconNames.h"
#include "screen/ObjectFields.h"
#include "screen/Pictures.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"
#include "screen/tree/UcTree.h"

namespace kov::screen {

namespace {

using commands::HeadTail;

// The line break used both in the SQL script and in the node lines written to the output file.
const QString kCrLf = QStringLiteral("\r\n");

// A UcTree whose mouse and key events go to the router as kind Tree, number n.
class TreeWidget : public RoutedWidget<UcTree, kRouteMouse | kRouteKeys> {
public:
    TreeWidget(ScreenGen& screen, int n, QWidget* parent)
        : RoutedWidget(screen, ObjectKind::Tree, n, parent) {
        // Pictures of node image keys: a file found by the file rule, else a built-in icon.
        SetImageLoader([this, &screen](const QString& key) {
            // Each node image key goes through ResolvePicture and is loaded scaled to an
            // IconSize() square.
            return LoadPicture(ResolvePicture(screen, key), QSize(IconSize(), IconSize()));
        });
        // Selecting a node puts its key in mem0 at once. TreeRelease sets mem0 again on a right
        // release.
        connect(this, &UcTree::NodeSelected, this,
                [&screen](const QString& key) { screen.runtime().state().Mem(0) = key; });
    }
};

UcTree* TreeAt(ScreenGen& screen, int n) {
    return static_cast<UcTree*>(screen.Object(ObjectKind::Tree, n));
}

// T of a tree command: 1 to the number of trees, else 0 and the command ends.
int TreeNumber(ScreenGen& screen, const QString& text) {
    return ExistingNumber(screen, ObjectKind::Tree, text);
}

UcTree* CurrentTree(ScreenGen& screen) {
    const int n = screen.runtime().state().currentTree;
    // currentTree may name a tree that does not exist; the result is then nullptr, and
    // current-tree commands do nothing.
    return screen.objects().Exists(ObjectKind::Tree, n) ? TreeAt(screen, n) : nullptr;
}

QWidget* MakeTree(ScreenGen& screen, int n, QWidget* parent) {
    auto* tree = new TreeWidget(screen, n, parent);
    // Mouse tracking lets move events arrive without a button held.
    tree->setMouseTracking(true);
    return tree;
}

// Field 13: a picture file, else a built-in icon (its name kept lower-cased), drawn at its own size.
void ApplyTreePicture(ScreenGen& screen, UcTree* tree, SpecRecord& r) {
    const QString field = FieldAt(r, 13);
    const PictureSource source = ResolvePicture(screen, field);
    // An empty source leaves both the picture and field 13 unchanged.
    if (source.Empty()) return;
    const QPixmap picture = LoadPicture(source);
    if (!picture.isNull()) tree->SetPicture(picture);
    // Field 13 is written back at index 12 in the form StoredPictureField gives, but only when the
    // record has at least 13 fields.
    if (r.size() >= 13) r[12] = StoredPictureField(field, source);
}

void ApplyTree(ScreenGen& screen, int n) {
    UcTree* tree = TreeAt(screen, n);
    SpecRecord* record = screen.Record(ObjectKind::Tree, n);
    if (!tree || !record) return;
    SpecRecord& r = *record;
    ApplyTreePicture(screen, tree, r);
    ApplyPlace(screen, tree, r, ObjectKind::Tree);
    // Only trees numbered above 0 are made visible here.
    if (n > 0) tree->setVisible(true);
}

void TreeCreated(ScreenGen& screen, int n) {
    if (QWidget* tree = screen.Object(ObjectKind::Tree, n)) tree->raise();
}

void TreePress(EventRouter& router, int n, QMouseEvent* event) {
    ScreenGen& screen = router.screen();
    // Any press makes this the current tree, which the commands that use CurrentTree then act on.
    screen.runtime().state().currentTree = n;
    QWidget* tree = screen.Object(ObjectKind::Tree, n);
    // The press point is kept in window coordinates: a press at (10, 5) in a tree placed directly
    // at (100, 200) in the window gives (110, 205).
    if (tree && screen.Window() && event)
        router.lastMenuPoint = tree->mapTo(screen.Window(), event->position().toPoint());
}

// A right release on a node of a data set's tree selects the data set or shows the table; on any
// other node the key runs as a command string. Shift runs field 17 (right) or 16 (others).
void TreeRelease(EventRouter& router, int n, QMouseEvent* event) {
    ScreenGen& screen = router.screen();
    UcTree* tree = TreeAt(screen, n);
    if (!tree) return;
    const bool right = event->button() == Qt::RightButton;
    // Shift is tested before anything else, so its field runs even when no node is selected.
    if (event->modifiers() & Qt::ShiftModifier) {
        router.RunField(ObjectKind::Tree, n, right ? 17 : 16);
        return;
    }
    if (!right) return;
    const TreeNode* node = tree->SelectedItem();
    if (!node) return;
    Runtime& runtime = screen.runtime();
    RuntimeState& state = runtime.state();
    // mem0 gets the node's key first; the table branch below replaces it with the caption.
    state.Mem(0) = node->key;
    const QString parentKey = node->parent ? node->parent->key : QString();
    // This test comes before the ".db" test, so a parent key holding "database" always takes this
    // branch.
    if (parentKey.contains(QLatin1String("database"))) {
        state.currentDataSet = node->key;
        return;
    }
    // BuildTreeFromDataSet hangs table nodes under the data-set path, so a table's parent key
    // holds ".db" or ".sqli" when the data set's file does.
    if (parentKey.contains(QLatin1String(".db")) || parentKey.contains(QLatin1String(".sqli"))) {
        QString table = node->caption;
        // Quotes are removed only for mem0 and the Table variable; the select below uses the
        // caption as written.
        table.remove(QLatin1Char('\''));
        state.Mem(0) = table;
        state.Var(Variable::Table) = table;
        state.currentDataSet = parentKey;
        const int grid = state.currentGrid;
        // Without an existing current grid, only the variables change and no query runs.
        if (!screen.HasGrid(grid)) return;
        // A script for the SQL runner: comma-separated output with a header row, then every row of
        // the table. A caption of items gives "select * from items;".
        state.sqlText = QLatin1String(".separator ,") + kCrLf + QLatin1String(".headers on") + kCrLf +
                        QLatin1String("select * from ") + node->caption + QLatin1Char(';');
        RunSql(runtime, state.currentDataSet);
        // The runner's result is read back from the output work file in the program folder.
        FillGridFromFile(screen, grid, QDir(runtime.ProgramFolder()).filePath(workfiles::kOutput));
        return;
    }
    // On any other node, the key runs as a command list.
    runtime.RunCommandList(node->key);
}

}  // namespace

// The node file's lines that hold "node=" become nodes of the current tree, parents first.
void LoadTreeFile(ScreenGen& screen, const QString& name) {
    UcTree* tree = CurrentTree(screen);
    QString path = name;
    // CR and LF are removed anywhere in the name, not only at its ends.
    path.remove(QLatin1Char('\r'));
    path.remove(QLatin1Char('\n'));
    path = path.trimmed();
    if (!tree || path.isEmpty()) return;
    // A name counts as rooted when it has a colon after its first character (as in "C:\x.tre"),
    // contains ".\", or passes IsRootedName. Otherwise it is taken in the program folder, so
    // "nodes.tre" is found there.
    const bool rooted =
        path.indexOf(QLatin1Char(':')) >= 1 || path.contains(QLatin1String(".\\")) || IsRootedName(path);
    const QFileInfo info(MapPath(rooted ? path : InProgramFolder(screen.runtime(), path)));
    // A missing path, or one naming a folder, does nothing.
    if (!info.isFile()) return;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return;
    AddNodeText(*tree, DecodeFileText(file.readAll()));
    tree->Refresh();
}

namespace {

// The tree icons of data-set trees, 1 to 6.
QString TreeIcon(ScreenGen& screen, int n) {
    // Icons are numbered from 1 but stored from index 0. value() gives an empty string for a
    // number outside the list.
    return screen.runtime().state().treeIcons.value(n - 1);
}

}  // namespace

// The current data set's tables and their columns as nodes of the current tree, from ".schema".
void BuildTreeFromDataSet(ScreenGen& screen, const QString& dataSet) {
    Runtime& runtime = screen.runtime();
    RuntimeState& state = runtime.state();
    UcTree* tree = CurrentTree(screen);
    // A blank name skips the lookup, and the function then returns without change.
    const QString found = dataSet.trimmed().isEmpty() ? QString() : LocateFile(runtime, dataSet.trimmed());
    if (!tree || found.isEmpty() || !QFileInfo(MapPath(found)).isFile()) return;
    const QString path = MapPath(found);
    state.currentDataSet = path;
    SplitPath(runtime, path);
    // Name and Root are read from the runtime variables right after SplitPath has run on this
    // path.
    const QString name = state.Var(Variable::Name);
    const QString root = state.Var(Variable::Root);
    bool known = false;
    for (const QString& built : std::as_const(state.treeDataSets))
        known = known || QFileInfo(built).completeBaseName() == root;
    if (!known) state.treeDataSets << path;

    state.sqlText = QStringLiteral(".schema");
    RunSql(runtime, path);
    const QString output = QDir(runtime.ProgramFolder()).filePath(workfiles::kOutput);
    QString schema = sqltext::JoinSchemaLines(workfiles::ReadResultLines(output));
    // Square brackets are removed, so a name written [Order] becomes Order.
    schema.remove(QLatin1Char('[')).remove(QLatin1Char(']'));

    // The root node is keyed and captioned by the name. Under it, a "Tables" node is keyed by the
    // path, and each table hangs under that path key.
    tree->Add(QString(), name, name, TreeIcon(screen, 1), TreeIcon(screen, 2));
    tree->Add(name, path, QStringLiteral("Tables"), TreeIcon(screen, 1), TreeIcon(screen, 2));
    for (const QString& statement : schema.split(QLatin1Char(';'))) {
        // The search runs on an upper-cased copy, and 13 is the length of "CREATE TABLE ". For
        // "CREATE TABLE items (id INTEGER)", create is 0 and open is 19, so mid(13, 6) gives
        // "items " and trimmed "items".
        const qsizetype create = statement.toUpper().indexOf(QLatin1String("CREATE TABLE "));
        const qsizetype open = statement.indexOf(QLatin1Char('('), create + 1);
        // Statements without CREATE TABLE (indexes, views) or without an opening parenthesis are
        // skipped; the test also covers create being -1.
        if (create < 0 || open < 0) continue;
        QString table = statement.mid(create + 13, open - create - 13).trimmed();
        // The shell writes some tables (a quoted name, a keyword) as "CREATE TABLE IF NOT EXISTS".
        if (table.startsWith(QLatin1String("IF NOT EXISTS "), Qt::CaseInsensitive))
            table = table.mid(14).trimmed();
        // With root shop and table items, the key is "Recshopitems".
        const QString tableKey = QStringLiteral("Rec") + root + table;
        const QString added = tree->Add(path, tableKey, table, TreeIcon(screen, 3), TreeIcon(screen, 4));
        // Column definitions are cut at commas outside parentheses: DECIMAL(10,2) is one column.
        const QStringList columns = sqltext::ColumnNames(statement.mid(open + 1));
        // Columns hang under the key Add returned, each keyed by that key plus its 1-based
        // position, such as "...1" and "...2".
        for (int c = 0; c < columns.size(); ++c)
            tree->Add(added, added + QString::number(c + 1), columns[c], TreeIcon(screen, 5),
                      TreeIcon(screen, 6));
    }
    tree->Refresh();
    QFile out(output);
    // The schema result in the output file is replaced by the tree's node lines, each ending in CR
    // LF. Nothing is written if the file cannot be opened.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write((tree->NodeLines().join(kCrLf) + kCrLf).toUtf8());
}

namespace {

void TreeIn(ScreenGen& screen, const Command& command) {
    // The argument is "T;source". Without ';' the source is empty, and LoadTreeFile then returns
    // at once.
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = TreeNumber(screen, head);
    if (!n) return;
    Runtime& runtime = screen.runtime();
    // The tree becomes current first because both loaders act on the current tree.
    runtime.state().currentTree = n;
    const QString source = found ? tail : QString();
    // A substring test in any case: "treein=1;data" builds from the current data set, and so does
    // any source holding those letters.
    if (source.contains(QLatin1String("data"), Qt::CaseInsensitive)) {
        BuildTreeFromDataSet(screen, runtime.state().currentDataSet);
        return;
    }
    QString file = source;
    if (source.contains(QLatin1String("open"), Qt::CaseInsensitive)) {
        runtime.state().Var(Variable::Prompt) =
            QStringLiteral("KOV datatree files|*.tre;*.dat;*.txt|All files|*.*");
        file = valuesources::ChooseFileToOpen(runtime);
        // A cancelled dialog gives an empty name, and nothing is loaded or remembered.
        if (file.isEmpty()) return;
    }
    LoadTreeFile(screen, file);
    // The file is remembered for treefresh= even when LoadTreeFile found nothing to load.
    runtime.state().treeNodeFiles << file;
}

void TreeFromDataSet(ScreenGen& screen, const Command&) {
    BuildTreeFromDataSet(screen, screen.runtime().state().currentDataSet);
}

// treegraf= N;ICON: tree icon N (1 to 6) becomes a built-in icon's name.
void TreeIconCommand(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = ReadInteger(head);
    const QString icon = tail.trimmed().toUpper();
    // The icon is upper-cased before the exact-case check. A number outside 1 to 6, a missing ';'
    // or an unknown name changes nothing.
    if (!found || n < 1 || n > 6 || !IsIconNameExactCase(icon))
        return;
    screen.runtime().state().treeIcons[n - 1] = icon;
}

// The "T;value" commands: T a tree, value read as a number in a range.
template <typename Apply>
void TreeNumberCommand(ScreenGen& screen, const Command& command, double low, double high, Apply apply) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = TreeNumber(screen, head);
    const double value = ReadNumber(tail);
    // A bad tree number, a missing ';' or a value outside [low, high] does nothing and leaves the
    // current tree unchanged.
    if (!n || !found || value < low || value > high) return;
    screen.runtime().state().currentTree = n;
    apply(*TreeAt(screen, n), value);
}

void TreeColour(ScreenGen& screen, const Command& command) {
    // The value, 0 to 0xFFFFFF, goes through qint32 to ToQColor.
    TreeNumberCommand(screen, command, 0, 0xFFFFFF,
                      [](UcTree& t, double v) { t.SetNodeColour(ToQColor(qint32(v))); });
}
void TreeFontSize(ScreenGen& screen, const Command& command) {
    TreeNumberCommand(screen, command, 8, 32, [](UcTree& t, double v) { t.SetFontSize(int(v)); });
}
void TreeIndent(ScreenGen& screen, const Command& command) {
    TreeNumberCommand(screen, command, 0, 32, [](UcTree& t, double v) { t.SetIndentation(int(v)); });
}
void TreeIconSize(ScreenGen& screen, const Command& command) {
    TreeNumberCommand(screen, command, 16, 48, [](UcTree& t, double v) { t.SetIconSize(int(v)); });
}
void TreeSpeed(ScreenGen& screen, const Command& command) {
    // The speed is kept as a double, so 1.5 passes unrounded.
    TreeNumberCommand(screen, command, 0.8, 2, [](UcTree& t, double v) { t.SetAnimationSpeed(v); });
}

void TreeSort(ScreenGen& screen, const Command& command) {
    if (const int n = TreeNumber(screen, command.argument)) {
        screen.runtime().state().currentTree = n;
        TreeAt(screen, n)->Sort();
    }
}

void TreeExpandAll(ScreenGen& screen, const Command&) {
    if (UcTree* tree = CurrentTree(screen)) tree->ExpandAll();
}
void TreeCollapseAll(ScreenGen& screen, const Command&) {
    if (UcTree* tree = CurrentTree(screen)) tree->CollapseAll();
}

void TreeClear(ScreenGen& screen, const Command&) {
    RuntimeState& state = screen.runtime().state();
    // Both lists are forgotten, so a treefresh= after treeclr= rebuilds nothing; only the current
    // tree is emptied.
    state.treeDataSets.clear();
    state.treeNodeFiles.clear();
    if (UcTree* tree = CurrentTree(screen)) tree->Clear();
}

// treezord= T;n: 0 brings the tree to the front, 1 sends it to the back.
void TreeOrder(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = TreeNumber(screen, head);
    const int order = ReadInteger(tail);
    // Orders 2 to 9 pass this check but do nothing; 10 and above return here.
    if (!n || !found || order >= 10) return;
    if (order == 0) TreeAt(screen, n)->raise();
    if (order == 1) TreeAt(screen, n)->lower();
}

// treemove= T;left;top and treesize= T;height;width: an empty value keeps that one; the new values
// are stored in the tree's record.
void TreePlace(ScreenGen& screen, const Command& command, bool size) {
    const QStringList parts = command.argument.split(QLatin1Char(';'));
    const int n = TreeNumber(screen, parts.value(0));
    // T and two values are required. "1;;500" keeps the first value and sets only the second.
    if (!n || parts.size() < 3) return;
    UcTree* tree = TreeAt(screen, n);
    SpecRecord& r = *screen.Record(ObjectKind::Tree, n);
    tree->hide();
    // place holds 1-based field numbers in the order height, left, top, width. A resize uses
    // height and width, a move uses left and top.
    const auto& place = KindOf(ObjectKind::Tree).layout.place;  // height, left, top, width
    const int fields[2] = {size ? place[0] : place[1], size ? place[3] : place[2]};
    for (int i = 0; i < 2; ++i) {
        const QString value = parts.value(i + 1).trimmed();
        if (value.isEmpty()) continue;
        // The value is stored at index field - 1 only when the record is long enough; the widget
        // is set in any case.
        if (r.size() >= fields[i]) r[fields[i] - 1] = value;
        using Setter = void (*)(QWidget*, const QString&);
        const Setter setters[2] = {size ? &SetHeight : &SetLeft, size ? &SetWidth : &SetTop};
        setters[i](tree, value);
    }
    // The tree stays hidden while pending events are handled, then is shown again.
    screen.platform().ProcessEvents();
    tree->show();
}
void TreeMove(ScreenGen& screen, const Command& command) {
    TreePlace(screen, command, false);
}
void TreeSize(ScreenGen& screen, const Command& command) {
    TreePlace(screen, command, true);
}

// treefresh=: the current tree built again from its data sets and node files.
void TreeRefresh(ScreenGen& screen, const Command&) {
    Runtime& runtime = screen.runtime();
    // The lists are copied before treeclr= empties them, or both loops would see empty lists.
    const QStringList dataSets = runtime.state().treeDataSets;
    const QStringList files = runtime.state().treeNodeFiles;
    runtime.RunCommandList(QStringLiteral("treeclr=|"));
    // With the list cleared, each data set is added back to treeDataSets as it is built.
    for (const QString& dataSet : dataSets) BuildTreeFromDataSet(screen, dataSet);
    const QString tree = QString::number(runtime.state().currentTree);
    for (const QString& file : files)
        runtime.RunCommand(QStringLiteral("treein=") + tree + QLatin1Char(';') + file);
}

// treepic= T;file or T;open: tree T's background picture.
void TreePicture(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = TreeNumber(screen, head);
    if (!n || !found) return;
    Runtime& runtime = screen.runtime();
    QString file = tail.trimmed();
    // Only the whole word "open", in any case, brings up the dialog.
    if (file.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0) {
        runtime.state().Var(Variable::Prompt) =
            QStringLiteral("Pictures|*.bmp;*.jpg;*.gif;*.png;*.ico|Videos|*.avi;*.mpg;*.mp4|All files|*.*");
        file = valuesources::ChooseFileToOpen(runtime);
    }
    const PictureSource source = ResolvePicture(screen, file);
    // A file that resolves to nothing leaves the picture unchanged.
    if (source.Empty()) return;
    TreeAt(screen, n)->SetPicture(LoadPicture(source));
}

constexpr ScreenCommandEntry kTreeCommands[] = {
    {"treein=", TreeIn},
    {"treefromdb=", TreeFromDataSet},
    {"db2tree=", TreeFromDataSet},
    {"treegraf=", TreeIconCommand},
    {"treefcolor=", TreeColour},
    {"treesort=", TreeSort},
    {"treefontsize=", TreeFontSize},
    {"treeindent=", TreeIndent},
    {"treeicosize=", TreeIconSize},
    {"treespeed=", TreeSpeed},
    {"treexall=", TreeExpandAll},
    {"treecoll=", TreeCollapseAll},
    {"treeclr=", TreeClear},
    {"treepop=", ToggleObject<ObjectKind::Tree>},
    {"treeon=", ShowObject<ObjectKind::Tree>},
    {"treeoff=", HideObject<ObjectKind::Tree>},
    {"treezord=", TreeOrder},
    {"treemove=", TreeMove},
    {"treesize=", TreeSize},
    {"treefresh=", TreeRefresh},
    {"treepic=", TreePicture},
};

}  // namespace

const KindModule kTreeModule{
    .kind = ObjectKind::Tree,
    .make = MakeTree,
    .apply = ApplyTree,
    .created = TreeCreated,
    .press = TreePress,
    .release = TreeRelease,
    .commands = kTreeCommands,
    .family = Family::Tree,
};

}  // namespace kov::screen
