// List boxes ("listbspec="): lists of texts the user moves within and between lists, loads and saves
// as text files and rewrites in place with the editor strip. A right release runs field 16 when
// field 17 is set. Every command whose word begins "list" comes here through the kind's family.
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>

#include "core/commands/CommandArguments.h"
#include "core/commands/ValueSources.h"
#include "core/process/ProcessWriter.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "core/text/TextDecoding.h"
#include "screen/ListEditStrip.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

using commands::HeadTail;
using valuesources::SourceWord;

constexpr int kStripDrop = 122;  // twips between a list's top and the editor strip opened over it
const QLatin1String kCrLf("\r\n");

void Hover(ScreenGen& screen, int n, QPoint at);

class ListWidget : public RoutedWidget<QListView, kRouteMouse | kRouteKeys> {
public:
    ListWidget(ScreenGen& screen, int n, QWidget* parent)
        : RoutedWidget(screen, ObjectKind::ListBox, n, parent), model_(new QStringListModel(this)) {
        // Texts are all a list box holds: a plain list of them, so that a whole file goes in with
        // one reset, and rows of one height, so that the view never measures them all.
        setModel(model_);
        setUniformItemSizes(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setContextMenuPolicy(Qt::NoContextMenu);
        setMouseTracking(true);
    }

    QStringListModel& items() const { return *model_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        RoutedWidget::mouseMoveEvent(event);
        if (!router().designMode()) Hover(screen(), n_, event->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The item double-clicked is the one the strip edits, whether or not a move came first.
        if (!router().designMode()) Hover(screen(), n_, event->position().toPoint());
        RoutedWidget::mouseDoubleClickEvent(event);
    }

private:
    QStringListModel* model_;
};

ListWidget* ListAt(ScreenGen& screen, int n) {
    return static_cast<ListWidget*>(screen.Object(ObjectKind::ListBox, n));
}

// L of a list command: 1 to the number of list boxes, else 0 and the command does nothing.
int ListNumber(ScreenGen& screen, const QString& text) {
    return ExistingNumber(screen, ObjectKind::ListBox, text);
}

QStringList Items(const ListWidget& list) {
    return list.items().stringList();
}

// The selected row; -1 for none.
int Selected(const ListWidget& list) {
    const QModelIndexList rows = list.selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Select(ListWidget& list, int row) {
    if (row < 0 || row >= list.items().rowCount()) return;
    list.setCurrentIndex(list.items().index(row));
}

// The whole list in one reset; the selected row (-1: none) is selected again.
void SetItems(ListWidget& list, const QStringList& items, int selected = -1) {
    list.items().setStringList(items);
    Select(list, selected);
}

void MakeCurrent(ScreenGen& screen, int n) {
    screen.runtime().state().currentList = n;
}

QWidget* MakeListBox(ScreenGen& screen, int n, QWidget* parent) {
    return new ListWidget(screen, n, parent);
}

void SetAppearance(ListWidget* list, const QString& field) {
    const bool raised = ReadInteger(field) != 0;
    list->setFrameShape(raised ? QFrame::StyledPanel : QFrame::Box);
    list->setFrameShadow(raised ? QFrame::Sunken : QFrame::Plain);
}

// Container, appearance, colours, font, size and place, appearance again, tool tip. Field 5 (font
// size) and field 15 are kept only; fields 16 and 17 are the right release's.
void ApplyListBox(ScreenGen& screen, int n) {
    ListWidget* list = ListAt(screen, n);
    const SpecRecord* record = screen.Record(ObjectKind::ListBox, n);
    if (!list || !record) return;
    const SpecRecord& r = *record;
    SetAppearance(list, FieldAt(r, 14));
    SetColor(list, FieldAt(r, 2), {QPalette::Base});
    SetColor(list, FieldAt(r, 3), {QPalette::Text});
    SetFontName(screen, list, FieldAt(r, 4));
    SetBold(list, FieldAt(r, 6));
    SetItalic(list, FieldAt(r, 7));
    SetUnderline(list, FieldAt(r, 8));
    SetStrikeOut(list, FieldAt(r, 9));
    ApplyPlace(screen, list, r, ObjectKind::ListBox);
    SetAppearance(list, FieldAt(r, 14));
}

// --- The editor strip ---------------------------------------------------------------------------

// A list's rectangle in the coordinates of the strip's parent, the inner picture.
QRect ListRect(ScreenGen& screen, const ListWidget& list) {
    return QRect(list.mapTo(screen.InnerPicture(), QPoint(0, 0)), list.size());
}

void OpenStrip(ScreenGen& screen, int n);

// Every change of the text rewrites the remembered item of the current list.
void WriteItem(ScreenGen& screen, const QString& text) {
    const int item = screen.ListEditor().Item();
    ListWidget* list = ListAt(screen, screen.runtime().state().currentList);
    if (!list || item < 0 || item >= list->items().rowCount()) return;
    list->items().setData(list->items().index(item), text);
}

void CloseStrip(ScreenGen& screen, bool focusList) {
    screen.ListEditor().Hide();
    ListWidget* list = ListAt(screen, screen.runtime().state().currentList);
    if (!list) return;
    list->setEnabled(true);
    if (focusList) list->setFocus(Qt::OtherFocusReason);
}

// The strip, claimed for list boxes.
ListEditStrip& Strip(ScreenGen& screen) {
    ListEditStrip& strip = screen.ListEditor();
    if (!strip.Claim(&kListBoxModule)) return strip;
    ScreenGen* target = &screen;
    QObject::connect(&strip, &ListEditStrip::textEdited, &strip,
                     [target](const QString& text) { WriteItem(*target, text); });
    QObject::connect(&strip, &ListEditStrip::enterPressed, &strip, [target] { CloseStrip(*target, true); });
    // Escape gives the list back too: it stays disabled only while the strip is shown.
    QObject::connect(&strip, &ListEditStrip::escapePressed, &strip, [target] { CloseStrip(*target, false); });
    // The box over an item takes the list's double click.
    QObject::connect(&strip, &ListEditStrip::doubleClicked, &strip, [target] {
        if (target->runtime().state().listEditMode && !target->ListEditor().IsShown())
            OpenStrip(*target, target->runtime().state().currentList);
    });
    return strip;
}

// In list-edit mode the text box lies over the item under the pointer, holding its text.
void Hover(ScreenGen& screen, int n, QPoint at) {
    MakeCurrent(screen, n);
    if (!screen.runtime().state().listEditMode) return;
    ListWidget* list = ListAt(screen, n);
    ListEditStrip& strip = Strip(screen);
    if (!list || strip.IsShown()) return;
    const QModelIndex index = list->indexAt(at);
    if (!index.isValid()) {
        strip.HideBox();
        return;
    }
    const QString text = index.data().toString();
    const QRect item = list->visualRect(index);
    const QRect rect(ListRect(screen, *list).left() + 4,
                     list->viewport()->mapTo(screen.InnerPicture(), item.topLeft()).y(),
                     strip.TextWidth(text + QLatin1Char(' ')), std::max(item.height() - 2, 1));
    // The index first, so that the new text lands on its own item.
    strip.SetItem(index.row());
    strip.ShowBox(rect, text);
}

// The strip across the list, 122 twips below its top; the list waits while it is shown.
void OpenStrip(ScreenGen& screen, int n) {
    ListWidget* list = ListAt(screen, n);
    if (!list) return;
    ListEditStrip& strip = Strip(screen);
    const int item = strip.Item();
    const QString text = item >= 0 && item < list->items().rowCount()
                             ? list->items().index(item).data().toString()
                             : QString();
    const QRect area = ListRect(screen, *list);
    const int height = strip.Box()->sizeHint().height() + 2 * (strip.Panel()->frameWidth() + 1);
    strip.Show(QRect(area.left(), area.top() + ToPixels(kStripDrop), area.width(), height), text);
    list->setEnabled(false);
}

// --- Events -------------------------------------------------------------------------------------

// A press makes the list current and brings it to the front.
void ListPress(EventRouter& router, int n, QMouseEvent*) {
    MakeCurrent(router.screen(), n);
    if (QWidget* list = router.screen().Object(ObjectKind::ListBox, n)) list->raise();
}

// The right release runs field 16 only when field 17 holds something.
void ListRelease(EventRouter& router, int n, QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    if (router.Field(ObjectKind::ListBox, n, 17).isEmpty()) return;
    router.TableRelease(ObjectKind::ListBox, n, event);
}

void ListDoubleClick(EventRouter& router, int n) {
    ScreenGen& screen = router.screen();
    MakeCurrent(screen, n);
    if (screen.runtime().state().listEditMode) OpenStrip(screen, n);
}

// --- Files --------------------------------------------------------------------------------------

// The lines of an existing file (relative names in the program folder); nullopt when there is none.
// The text after the last line break is a line only when it holds something.
std::optional<QStringList> FileLines(ScreenGen& screen, const QString& name) {
    const QString found = LocateFile(screen.runtime(), name.trimmed());
    if (found.isEmpty()) return std::nullopt;
    QFile file(MapPath(found));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = DecodeFileText(file.readAll());
    QStringList lines = commands::SplitLines(text);
    if (text.endsWith(QLatin1Char('\n')) || text.isEmpty()) lines.removeLast();
    return lines;
}

// The items, one per line, then an empty line when asked.
void WriteItems(const QString& path, const QStringList& items, bool emptyLineAfter) {
    QString text;
    for (const QString& item : items) text += item + kCrLf;
    if (emptyLineAfter) text += kCrLf;
    QFile file(MapPath(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
}

// The save dialog; a name chosen there may be a new file. Empty when cancelled.
QString ChooseSaveFile(ScreenGen& screen) {
    return valuesources::ChooseFileToWrite(screen.runtime(), valuesources::FilterDefault::WhenEmpty);
}

// --- Commands -----------------------------------------------------------------------------------

struct ListPair {
    ListWidget* from = nullptr;
    ListWidget* to = nullptr;
};

// A;B: both must name list boxes.
ListPair Pair(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument.trimmed(), QLatin1Char(';'));
    const int a = ListNumber(screen, head);
    const int b = found ? ListNumber(screen, tail) : 0;
    if (!a || !b) return {};
    return {ListAt(screen, a), ListAt(screen, b)};
}

void ToggleListEdit(ScreenGen& screen, const Command&) {
    bool& on = screen.runtime().state().listEditMode;
    on = !on;
    if (!on) screen.ListEditor().HideBox();
}

// listfrproc= L: the screen's spec lines as the writer lists them, one item each.
void ListFromProcess(ScreenGen& screen, const Command& command) {
    const int n = ListNumber(screen, command.argument);
    if (!n) return;
    ListWidget& list = *ListAt(screen, n);
    QStringList items = Items(list);
    for (const QString& line :
         ListScreenSpec(screen.RunningSpec(), screen.router().stayOnTop(), screen.spec().switches.dateOn)) {
        if (!line.isEmpty()) items << line;
    }
    SetItems(list, items, Selected(list));
}

// listload= L;path: the file's lines as the items; a last line that is empty is the one listsave=
// adds and is left out.
void LoadList(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument.trimmed(), QLatin1Char(';'));
    const int n = ListNumber(screen, head);
    if (!n || !found) return;
    std::optional<QStringList> lines = FileLines(screen, tail);
    if (!lines) return;
    if (!lines->isEmpty() && lines->last().isEmpty()) lines->removeLast();
    SetItems(*ListAt(screen, n), *lines);
}

// listsave= L;path: the items and one empty line; the save dialog names the file when the path holds
// "save" or names no existing file.
void SaveList(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument.trimmed(), QLatin1Char(';'));
    const int n = ListNumber(screen, head);
    if (!n) return;
    QString path = LocateFile(screen.runtime(), tail.trimmed());
    if (path.isEmpty() || tail.contains(QLatin1String("save"), Qt::CaseInsensitive))
        path = ChooseSaveFile(screen);
    if (path.isEmpty()) return;
    WriteItems(path, Items(*ListAt(screen, n)), true);
}

void DeleteItem(ScreenGen& screen, const Command& command) {
    const int n = ListNumber(screen, command.argument);
    if (!n) return;
    ListWidget& list = *ListAt(screen, n);
    const int row = Selected(list);
    if (row < 0) return;
    list.items().removeRows(row, 1);
    // No item takes the removed one's place.
    list.selectionModel()->clear();
}

// listup= and listdown=: the selected item one place on, still selected.
void MoveItem(ScreenGen& screen, const Command& command, int step) {
    const int n = ListNumber(screen, command.argument);
    if (!n) return;
    ListWidget& list = *ListAt(screen, n);
    const int row = Selected(list);
    const int to = row + step;
    if (row < 0 || to < 0 || to >= list.items().rowCount()) return;
    QStringList items = Items(list);
    items.swapItemsAt(row, to);
    SetItems(list, items, to);
}

void MoveItemUp(ScreenGen& screen, const Command& command) {
    MoveItem(screen, command, -1);
}

void MoveItemDown(ScreenGen& screen, const Command& command) {
    MoveItem(screen, command, 1);
}

// listrone= A;B: the selected item of A to the end of B, selected there; A selects the item now in its
// place, or its last.
void MoveOne(ScreenGen& screen, const Command& command) {
    const auto [from, to] = Pair(screen, command);
    if (!from) return;
    const int row = Selected(*from);
    if (row < 0) return;
    const QString item = Items(*from).at(row);
    from->items().removeRows(row, 1);
    SetItems(*to, Items(*to) << item, to->items().rowCount());
    Select(*from, std::min(row, from->items().rowCount() - 1));
}

// listrall= and listlall= A;B: all of A after B's items; A is emptied.
void MoveAll(ScreenGen& screen, const Command& command, bool selectLast) {
    const auto [from, to] = Pair(screen, command);
    if (!from) return;
    const QStringList moved = Items(*from);
    const QStringList all = Items(*to) + moved;
    from->items().setStringList({});
    SetItems(*to, all, selectLast ? int(all.size()) - 1 : 0);
}

void MoveAllSelectFirst(ScreenGen& screen, const Command& command) {
    MoveAll(screen, command, false);
}

void MoveAllSelectLast(ScreenGen& screen, const Command& command) {
    MoveAll(screen, command, true);
}

// listout= L;target: the items, one per line, into the file the target names ("save": the dialog's),
// or into combo box n for "comb" n.
void ListOut(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument.trimmed(), QLatin1Char(';'));
    const int n = ListNumber(screen, head);
    if (!n || !found) return;
    const QStringList items = Items(*ListAt(screen, n));
    const QString target = tail.trimmed();
    const QString word = SourceWord(target);
    if (word == QLatin1String("comb")) {
        const int combo = ExistingNumber(screen, ObjectKind::Combo, target.mid(4));
        if (!combo) return;
        screen.ClearCombo(combo);
        screen.AddComboItems(combo, items, -1);
        return;
    }
    const QString path =
        word == QLatin1String("save") ? ChooseSaveFile(screen) : LocateFile(screen.runtime(), target);
    if (!path.isEmpty()) WriteItems(path, items, false);
}

// listin= L;source: lines 2 to next-to-last of a file ("open": the dialog's), the items of combo box
// n for "comb" n, or the lines of text box n for "text" n.
void ListIn(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument.trimmed(), QLatin1Char(';'));
    const int n = ListNumber(screen, head);
    if (!n || !found) return;
    ListWidget& list = *ListAt(screen, n);
    const QString source = tail.trimmed();
    const QString word = SourceWord(source);
    if (word == QLatin1String("comb")) {
        const int combo = ExistingNumber(screen, ObjectKind::Combo, source.mid(4));
        if (!combo) return;
        const auto* box = static_cast<const QComboBox*>(screen.Object(ObjectKind::Combo, combo));
        QStringList items;
        items.reserve(box->count());
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        SetItems(list, items);
        return;
    }
    if (word == QLatin1String("text")) {
        const int box = ExistingNumber(screen, ObjectKind::Text, source.mid(4));
        if (!box) return;
        const QString text = screen.TextBoxText(box);
        QStringList lines = commands::SplitLines(text);
        if (text.isEmpty() || text.endsWith(QLatin1Char('\n'))) lines.removeLast();
        SetItems(list, lines);
        return;
    }
    const QString name =
        word == QLatin1String("open")
            ? valuesources::ChooseFileToRead(screen.runtime(), valuesources::FilterDefault::WhenEmpty)
            : source;
    if (name.isEmpty()) return;
    const std::optional<QStringList> lines = FileLines(screen, name);
    if (!lines) return;
    SetItems(list, lines->size() > 2 ? lines->mid(1, lines->size() - 2) : QStringList());
}

constexpr ScreenCommandEntry kListCommands[] = {
    {"listedit=", ToggleListEdit},
    {"listfrproc=", ListFromProcess},
    {"listload=", LoadList},
    {"listsave=", SaveList},
    {"listdel=", DeleteItem},
    {"listup=", MoveItemUp},
    {"listdown=", MoveItemDown},
    {"listrone=", MoveOne},
    {"listlone=", MoveOne},
    {"listrall=", MoveAllSelectFirst},
    {"listlall=", MoveAllSelectLast},
    {"listout=", ListOut},
    {"listin=", ListIn},
};

}  // namespace

const KindModule kListBoxModule{
    .kind = ObjectKind::ListBox,
    .make = MakeListBox,
    .apply = ApplyListBox,
    .press = ListPress,
    .release = ListRelease,
    .doubleClick = ListDoubleClick,
    .commands = kListCommands,
    .family = Family::List,
};

}  // namespace kov::screen
