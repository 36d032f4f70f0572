// Object commands that reach past one kind's own family: text attributes, lists from mem0, saving
// a combo box, the password box's place and size, the current objects of every kind, and pictures
// for image buttons.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/color/ColorSpec.h"
#include "core/commands/CommandArguments.h"
#include "core/commands/DialogCommands.h"
#include "core/runtime/Dispatcher.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/text/CommandText.h"
#include "core/text/Number.h"
#include "screen/IconNames.h"
#include "screen/ObjectFields.h"
#include "screen/Pictures.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"

namespace kov {

using namespace screen;

namespace {

const QLatin1String kGraphicFilter("Graphic files|*.bmp;*.jpg;*.gif;*.wmf;|All files|*.*");
const QLatin1String kTextFilter(
    "Text files|*.txt;*.xml;*.ini;*.prc;*.sql;*.xql;*.log;*.mnu;*.kpd;*.kdk|All files|*.*");

using commands::HeadTail;

// The object the part before the first ";" (the whole argument without one) names.
int NumberBeforeSemicolon(ScreenGen& screen, ObjectKind kind, const QString& argument) {
    return ExistingNumber(screen, kind, HeadTail(argument, QLatin1Char(';')).head);
}

// textattr= n;attribute;value: a font or colour attribute of the whole text of box n.
void TextAttribute(ScreenGen& screen, const Command& command) {
    const auto [number, rest, found] = HeadTail(command.argument, QLatin1Char(';'));
    if (!found) return;
    const int n = ExistingNumber(screen, ObjectKind::Text, number);
    if (!n) return;
    const auto [attribute, value, hasValue] = HeadTail(rest.toLower(), QLatin1Char(';'));
    if (!QStringLiteral("name size bold under italic back fore").contains(attribute)) return;
    auto* box = static_cast<QPlainTextEdit*>(screen.Object(ObjectKind::Text, n));
    // The change covers the whole text, so a selection the user had is gone afterwards.
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
    QFont font = box->font();
    if (attribute == QLatin1String("name")) {
        SetFontName(screen, box, value);
        return;
    }
    if (attribute == QLatin1String("size")) {
        SetFontSize(box, value);
        return;
    }
    if (attribute == QLatin1String("bold")) {
        font.setBold(ReadNumber(value) != 0);
    } else if (attribute == QLatin1String("under")) {
        font.setUnderline(ReadNumber(value) != 0);
    } else if (attribute == QLatin1String("italic")) {
        font.setItalic(ReadNumber(value) != 0);
    } else if (attribute == QLatin1String("back")) {
        SetColor(box, value, {QPalette::Base});
        return;
    } else if (attribute == QLatin1String("fore")) {
        SetColor(box, value, {QPalette::Text});
        return;
    } else {
        return;
    }
    box->setFont(font);
}

// reclist2= combk;separator or textk;separator: mem0 cut at the separator into combo or text box k.
void ListFromMemory(ScreenGen& screen, const Command& command) {
    const QString argument = command.argument.toLower().trimmed();
    const qsizetype semicolon = argument.indexOf(QLatin1Char(';'));
    if (semicolon < 3) return;
    const QString target = argument.left(semicolon);
    if (target.size() < 5) return;
    QString separator = argument.mid(semicolon + 1, 1);
    if (separator == QLatin1String("&")) separator = QStringLiteral("|");
    const bool toCombo = target.startsWith(QLatin1String("comb"));
    if (!toCombo && !target.startsWith(QLatin1String("text"))) return;
    const int k = ExistingNumber(screen, toCombo ? ObjectKind::Combo : ObjectKind::Text, target.mid(4));
    QString& mem0 = screen.runtime().state().Mem(0);
    if (!k || mem0.isEmpty()) return;
    QStringList items;
    const int count = std::min(SplitList(mem0, items, separator), kListCapacity);
    if (toCombo) {
        // Appended in order, the last one shown.
        screen.AddComboItems(k, items.mid(1, count), -1);
        if (count >= 1) screen.SetComboText(k, items[count]);
        mem0 = items.value(1);
        return;
    }
    QString lines;
    for (int i = 1; i <= count; ++i) lines += items[i] + QLatin1String("\r\n");
    screen.InsertIntoTextBox(k, lines.trimmed());
    screen.SetTextBoxRememberedText(k, screen.TextBoxText(k));
}

// combsave= n or n;file: the items of combo n, one per line, into the file the save dialog gives.
void SaveCombo(ScreenGen& screen, const Command& command) {
    const int n = NumberBeforeSemicolon(screen, ObjectKind::Combo, command.argument);
    if (!n) return;
    RuntimeState& state = screen.runtime().state();
    if (const auto parts = HeadTail(command.argument, QLatin1Char(';')); parts.found)
        state.Mem(0) = parts.tail.trimmed();
    QString& prompt = state.Var(Variable::Prompt);
    if (prompt.isEmpty()) prompt = kTextFilter;
    const QString folder = screen.runtime().ProgramFolder();
    const QString proposed = state.Mem(0).isEmpty() ? folder : folder + QLatin1Char('/') + state.Mem(0);
    state.Mem(0) = screen.platform().SaveFileDialog(QStringLiteral("Save As"), prompt, proposed);
    if (state.Mem(0).isEmpty()) return;
    const auto* combo = static_cast<const QComboBox*>(screen.Object(ObjectKind::Combo, n));
    QString text;
    for (int i = 0; i < combo->count(); ++i) text += combo->itemText(i) + QLatin1String("\r\n");
    text += QLatin1String("\r\n");
    QFile file(MapPath(state.Mem(0)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
}

// passmove= left;top and passsize= height;width: as winmove=/winsize=, for the password box.
void ChangePasswordBox(ScreenGen& screen, const Command& command, bool size) {
    QWidget* box = screen.Object(ObjectKind::Password, 1);
    const QString argument = command.argument.trimmed();
    if (!box || argument.isEmpty()) return;
    const auto parts = HeadTail(argument, QLatin1Char(';'));
    const QString first = parts.head.trimmed();
    const QString second = parts.tail.trimmed();
    const bool visible = box->isVisibleTo(box->parentWidget());
    box->hide();
    if (size) {
        if (!first.isEmpty()) SetHeight(box, first);
        if (!second.isEmpty()) SetWidth(box, second);
    } else {
        if (!first.isEmpty()) SetLeft(box, first);
        if (!second.isEmpty()) SetTop(box, second);
    }
    box->setVisible(visible);
    screen.platform().ProcessEvents();
}

// The number of an existing object of a kind this screen may not build yet; 0 otherwise.
int KnownNumber(ScreenGen& screen, const char* kindWord, const QString& text) {
    const int n = ReadInteger(text.trimmed());
    return n >= 1 && n <= screen.objects().KnownCount(QLatin1String(kindWord)) ? n : 0;
}

void SelectGrid(ScreenGen& screen, const Command& command, bool fromCombo) {
    QString text = command.argument.trimmed();
    // selgrid=combk: the grid number shown in combo box k.
    if (fromCombo && text.startsWith(QLatin1String("comb"), Qt::CaseInsensitive)) {
        const int k = ExistingNumber(screen, ObjectKind::Combo, text.mid(4));
        if (!k) return;
        text = screen.ComboText(k);
    }
    if (const int n = KnownNumber(screen, "grid", text)) screen.runtime().state().currentGrid = n;
}

// imgin= n;source: a picture file (or one chosen with "open") into image n, else the built-in icon
// the source names as the list writes it (upper case).
void ImageIn(ScreenGen& screen, const Command& command) {
    const int n = NumberBeforeSemicolon(screen, ObjectKind::Image, command.argument);
    if (!n) return;
    const auto parts = HeadTail(command.argument, QLatin1Char(';'));
    QString source = parts.found ? parts.tail : command.argument;
    if (source == QLatin1String("open")) {
        source = dialogs::ChooseFileWithFilter(screen.runtime(), kGraphicFilter, false);
        if (source.isEmpty()) return;
    }
    auto* image = static_cast<QLabel*>(screen.Object(ObjectKind::Image, n));
    const QString found = source.isEmpty() ? QString() : LocateFile(screen.runtime(), source);
    PictureSource picture;
    if (!found.isEmpty())
        picture.file = MapPath(found);
    else if (IsIconNameExactCase(source))
        picture.icon = source.trimmed().toUpper();
    const QPixmap pixmap = LoadPicture(picture, image->size());
    if (pixmap.isNull()) return;
    image->setPixmap(pixmap);
    if (SpecRecord* record = screen.Record(ObjectKind::Image, n); record && record->size() >= 9)
        (*record)[8] = source;
    screen.runtime().state().Mem(0) = source;
}

void MovePasswordBox(ScreenGen& screen, const Command& command) {
    ChangePasswordBox(screen, command, false);
}

void SizePasswordBox(ScreenGen& screen, const Command& command) {
    ChangePasswordBox(screen, command, true);
}

void SelectTree(ScreenGen& screen, const Command& command) {
    if (const int n = KnownNumber(screen, "tree", command.argument)) screen.runtime().state().currentTree = n;
}

void SelectView(ScreenGen& screen, const Command& command) {
    SelectGrid(screen, command, false);
}

void SelectGridOrCombo(ScreenGen& screen, const Command& command) {
    SelectGrid(screen, command, true);
}

constexpr ScreenCommandEntry kObjectCommands[] = {
    {"textattr=", TextAttribute},    {"reclist2=", ListFromMemory},
    {"combsave=", SaveCombo},        {"passmove=", MovePasswordBox},
    {"passsize=", SizePasswordBox},  {"seltree=", SelectTree},
    {"selview=", SelectView},        {"selgrid=", SelectGridOrCombo},
    {"imgin=", ImageIn},
};

}  // namespace

std::span<const ScreenCommandEntry> ObjectCommands() {
    return kObjectCommands;
}

}  // namespace kov
