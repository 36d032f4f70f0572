// Combo boxes ("combspec="): choosing an item or "=" runs field 1, Enter runs field 12.
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <algorithm>

#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

using commands::HeadTail;

class ComboWidget : public RoutedWidget<QComboBox, kRouteKeys> {
public:
    ComboWidget(ScreenGen& screen, int n, QWidget* parent)
        : RoutedWidget(screen, ObjectKind::Combo, n, parent) {
        // Texts are all a combo box holds: a plain list of them, so that a whole list goes in with
        // one reset instead of an item object per row.
        setModel(new QStringListModel(this));
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        connect(this, &QComboBox::activated, this, [this](int) { router().Changed(ObjectKind::Combo, n_); });
    }
};

QWidget* MakeComboBox(ScreenGen& screen, int n, QWidget* parent) {
    return new ComboWidget(screen, n, parent);
}

void ApplyComboBox(ScreenGen& screen, int n) {
    auto* combo = static_cast<QComboBox*>(screen.Object(ObjectKind::Combo, n));
    const SpecRecord* record = screen.Record(ObjectKind::Combo, n);
    if (!combo || !record) return;
    const SpecRecord& r = *record;
    SetColor(combo, FieldAt(r, 2), {QPalette::Base, QPalette::Button});
    SetColor(combo, FieldAt(r, 3), {QPalette::Text, QPalette::ButtonText});
    SetFontName(screen, combo, FieldAt(r, 4));
    SetFontSize(combo, FieldAt(r, 5));
    SetBold(combo, FieldAt(r, 6));
    SetItalic(combo, FieldAt(r, 7));
    ApplyPlace(screen, combo, r, ObjectKind::Combo);
    // Field 8 (height) is kept only: a combo box is as high as its font makes it.
    combo->resize(combo->width(), combo->sizeHint().height());
}

// After a new combo box's record: its two first items and the front.
void ComboBoxCreated(ScreenGen& screen, int n) {
    auto* combo = static_cast<QComboBox*>(screen.Object(ObjectKind::Combo, n));
    if (!combo) return;
    combo->insertItem(0, QStringLiteral("KOV"));
    combo->insertItem(0, QStringLiteral("Combo") + QString::number(n));
    combo->setCurrentIndex(-1);
    combo->raise();
}

// "=" runs field 1 and Enter the Enter field; either way the focus goes back to the inner picture.
bool ComboBoxKey(EventRouter& router, int n, QKeyEvent* event) {
    router.SetMem0(router.ObjectText(ObjectKind::Combo, n));
    const bool equals = event->text() == QLatin1String("=");
    if (!equals && !IsEnterKey(event)) return false;
    const KindEvents& events = KindOf(ObjectKind::Combo).events;
    const QString commands =
        router.Field(ObjectKind::Combo, n, equals ? events.change : events.enter).trimmed();
    if (!commands.isEmpty()) {
        router.screen().runtime().RunCommandList(commands);
        router.screen().platform().ProcessEvents();
    }
    router.FocusInner();
    return true;
}

// Choosing an item runs field 1.
void ComboBoxChosen(EventRouter& router, int n) {
    router.TableChanged(ObjectKind::Combo, n);
    router.FocusInner();
}

QComboBox* ComboAt(ScreenGen& screen, int n) {
    return static_cast<QComboBox*>(screen.Object(ObjectKind::Combo, n));
}

// The lines of a file, each put at the top: the last line ends up first and is the text shown.
void FillComboFromFile(ScreenGen& screen, const QString& name) {
    const QString found = LocateFile(screen.runtime(), name.trimmed());
    const int n = screen.runtime().state().currentCombo;
    QComboBox* combo = ComboAt(screen, n);
    if (found.isEmpty() || !combo) return;
    QFile file(MapPath(found));
    if (!file.open(QIODevice::ReadOnly)) return;
    QStringList lines = DecodeFileText(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    combo->clear();
    if (lines.isEmpty()) return;
    screen.AddComboItems(n, lines, 0);
    screen.SetComboText(n, lines.last());
}

void SelectComboBox(ScreenGen& screen, const Command& command) {
    if (const int n = ExistingNumber(screen, ObjectKind::Combo, command.argument))
        screen.runtime().state().currentCombo = n;
}

void ClearComboBox(ScreenGen& screen, const Command& command) {
    const int n = ExistingNumber(screen, ObjectKind::Combo, command.argument);
    if (!n) return;
    screen.runtime().state().currentCombo = n;
    ComboAt(screen, n)->clear();
    ComboAt(screen, n)->setEditText(QString());
}

// comb2= n: the shown text into mem0; comb2= n;k: into text box k.
void ComboTextOut(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = ExistingNumber(screen, ObjectKind::Combo, head);
    if (!n) return;
    const QString text = ComboAt(screen, n)->currentText();
    if (!found) {
        screen.runtime().state().Mem(0) = text;
    } else if (const int k = ExistingNumber(screen, ObjectKind::Text, tail)) {
        screen.SetTextBoxText(k, text);
    }
}

// combfrom= n: mem0 as the first item; combfrom= n;k: the text of text box k.
void ComboItemFrom(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = ExistingNumber(screen, ObjectKind::Combo, head);
    if (!n) return;
    if (!found) {
        ComboAt(screen, n)->insertItem(0, screen.runtime().state().Mem(0));
    } else if (const int k = ExistingNumber(screen, ObjectKind::Text, tail)) {
        ComboAt(screen, n)->insertItem(0, screen.TextBoxText(k));
    }
}

// combin= n;file: the file's lines (or a file chosen with "open") fill combo n.
void ComboFromFile(ScreenGen& screen, const Command& command) {
    const auto [head, tail, found] = HeadTail(command.argument, QLatin1Char(';'));
    const int n = ExistingNumber(screen, ObjectKind::Combo, head);
    if (!n) return;
    screen.runtime().state().currentCombo = n;
    QString source = found ? tail : command.argument;
    if (source.contains(QLatin1String("open"), Qt::CaseInsensitive)) {
        source = dialogs::ChooseFileWithFilter(
            screen.runtime(), QStringLiteral("Graphic files|*.bmp;*.jpg;*.gif;*.wmf;|All files|*.*"), false);
        if (source.isEmpty()) return;
    }
    if (source.startsWith(QLatin1String("@@"))) source.remove(0, 2);
    FillComboFromFile(screen, source);
}

constexpr ScreenCommandEntry kComboCommands[] = {
    {"combon=", ShowObject<ObjectKind::Combo>},
    {"comboff=", HideObject<ObjectKind::Combo>},
    {"combpop=", ToggleObject<ObjectKind::Combo>},
    {"selcomb=", SelectComboBox},
    {"combclr=", ClearComboBox},
    {"comb2=", ComboTextOut},
    {"combfrom=", ComboItemFrom},
    {"combin=", ComboFromFile},
};

}  // namespace

void AddComboItems(QWidget* object, const QStringList& items, int position) {
    auto* combo = qobject_cast<QComboBox*>(object);
    auto* model = combo ? qobject_cast<QStringListModel*>(combo->model()) : nullptr;
    if (!model || items.isEmpty()) return;
    const int count = combo->count();
    const int current = combo->currentIndex();
    const QString shown = combo->currentText();
    // One by one, items go to the end until one lands at position; from there on each goes in
    // front of the one before, so those stand in reverse.
    const qsizetype appended =
        position < 0 ? items.size() : std::clamp<qsizetype>(qsizetype(position) - count, 0, items.size());
    const int at = position < 0 ? count : std::min(position, count);
    const QStringList rows = model->stringList();
    QStringList all;
    all.reserve(rows.size() + items.size());
    all.append(rows.first(at));
    all.append(items.first(appended));
    for (qsizetype i = items.size() - 1; i >= appended; --i) all.append(items[i]);
    all.append(rows.sliced(at));
    // One reset for the lot: row by row, every insert would move the rows below it and tell the
    // view and the completer, which makes a long list cost the square of its length. The completer
    // stays out while the box goes back to its item and text: nobody is typing, and it would search
    // the whole new list for the shown text twice.
    QLineEdit* edit = combo->lineEdit();
    QPointer<QCompleter> completer = edit ? edit->completer() : nullptr;
    if (completer) edit->setCompleter(nullptr);
    model->setStringList(all);
    // The reset forgets the item the box was on: it is the same item, moved down when the new
    // ones went in front of it; an empty box is on the first item added, wherever that ends up.
    int next = current;
    if (count == 0)
        next = appended > 0 ? 0 : int(items.size()) - 1;
    else if (current >= at)
        next = current + int(items.size());
    combo->setCurrentIndex(next);
    // Adding never changes what the box shows.
    combo->setEditText(shown);
    if (completer) edit->setCompleter(completer);
}

const KindModule kComboBoxModule{
    .kind = ObjectKind::Combo,
    .make = MakeComboBox,
    .apply = ApplyComboBox,
    .created = ComboBoxCreated,
    .keyPress = ComboBoxKey,
    .changed = ComboBoxChosen,
    .commands = kComboCommands,
};

}  // namespace kov::screen
