// Text boxes ("txtspec="): multi-line boxes with a vertical scroll bar. Enter, Tab and a double
// click run field 20; a right press runs field 1 at once.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "core/runtime/Runtime.h"
#include "core/text/Number.h"
#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/KindModule.h"
#include "screen/kinds/RoutedWidget.h"

namespace kov::screen {

namespace {

// A plain-text editor whose mouse and key events also go to the screen's router as kind Text,
// number n. After every edit it enforces maxLength and then reports the change.
class TextWidget : public RoutedWidget<QPlainTextEdit, kRouteMouse | kRouteKeys> {
public:
    TextWidget(ScreenGen& screen, int n, QWidget* parent)
        : RoutedWidget(screen, ObjectKind::Text, n, parent) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With this on, Tab is never typed into the text. event() hands the Tab to the router
        // first, and the base class then moves the focus.
        setTabChangesFocus(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        viewport()->setMouseTracking(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    }

    // Longest text allowed, in characters; 0 means no limit. ApplyTextBox sets it from field 14
    // and turns any value of 0 or below into 0.
    int maxLength = 0;

protected:
    bool event(QEvent* event) override {
        // Tab moves the focus before keyPressEvent would see it.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Tab with Ctrl or Alt held is not routed. Either way the event still reaches the base
            // class below.
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                router().KeyPress(ObjectKind::Text, n_, key);
        }
        return QPlainTextEdit::event(event);
    }

private:
    void Changed() {
        // characterCount() includes the closing paragraph separator, hence the -1. With maxLength
        // 5, typing "abcdef" gives a count of 7, and 6 > 5, so the text is cut to "abcde".
        if (maxLength > 0 && document()->characterCount() - 1 > maxLength) {
            // Blocks textChanged while the text is replaced, so the cut does not call Changed()
            // again from inside itself.
            const QSignalBlocker blocker(this);
            QTextCursor cursor = textCursor();
            // setPlainText resets the cursor, so its place is saved here and restored clamped to
            // the new end: a cursor at 6 comes back at 5.
            const int position = cursor.position();
            setPlainText(toPlainText().left(maxLength));
            cursor = textCursor();
            cursor.setPosition(std::min(position, maxLength));
            setTextCursor(cursor);
        }
        // Runs once per edit, whether or not the text was cut, because the signal is blocked
        // during the cut.
        router().Changed(ObjectKind::Text, n_);
    }
};

QWidget* MakeTextBox(ScreenGen& screen, int n, QWidget* parent) {
    return new TextWidget(screen, n, parent);
}

void ApplyTextBox(ScreenGen& screen, int n) {
    auto* box = static_cast<TextWidget*>(screen.Object(ObjectKind::Text, n));
    const SpecRecord* record = screen.Record(ObjectKind::Text, n);
    if (!box || !record) return;
    const SpecRecord& r = *record;
    // Fields used: 6 font size, 5 font name, 3 background (Base), 4 text colour, 22 initial text,
    // 14 longest length and 15 read-only switch.
    SetFontSize(box, FieldAt(r, 6));
    SetFontName(screen, box, FieldAt(r, 5));
    SetColor(box, FieldAt(r, 3), {QPalette::Base});
    SetColor(box, FieldAt(r, 4), {QPalette::Text});
    // SetObjectText turns CR LF into line breaks and replaces the text only when it differs.
    SetObjectText(box, FieldAt(r, 22));
    ApplyPlace(screen, box, r, ObjectKind::Text);
    const int longest = ReadInteger(FieldAt(r, 14));
    box->maxLength = longest > 0 ? longest : 0;
    box->setReadOnly(SwitchOn(FieldAt(r, 15)));
}

// The right press does the work of the release: Shift copies the box to the clipboard, Ctrl the
// clipboard into the box, otherwise field 1 runs.
void PressTextBox(EventRouter& router, int n, QMouseEvent* event) {
    ScreenGen& screen = router.screen();
    // Any button press raises the box; only the right button goes further.
    if (QWidget* box = screen.Object(ObjectKind::Text, n)) box->raise();
    if (event->button() != Qt::RightButton) return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier)
        screen.runtime().RunCommand(QStringLiteral("clipfrtext=") + QString::number(n));
    else if (modifiers & Qt::ControlModifier)
        screen.runtime().RunCommand(QStringLiteral("clip2text=") + QString::number(n));
    else
        router.RunField(ObjectKind::Text, n, 1);
    router.SetMem0(router.ObjectText(ObjectKind::Text, n));
    // The box is set enabled again after the command or field has run.
    if (QWidget* box = screen.Object(ObjectKind::Text, n)) box->setEnabled(true);
}

void ReleaseTextBox(EventRouter& router, int n, QMouseEvent* event) {
    // A right release is skipped because PressTextBox has already stored mem0 on the press.
    if (event->button() != Qt::RightButton) router.SetMem0(router.ObjectText(ObjectKind::Text, n));
}

// Enter (without Shift) runs the Enter field and is used up; Tab runs it and moves on.
bool TextBoxKey(EventRouter& router, int n, QKeyEvent* event) {
    // The field number comes from the Text kind's event table, not from a constant here.
    const int field = KindOf(ObjectKind::Text).events.enter;
    // Shift+Enter is not taken here and falls through to the function-key check at the end.
    if (IsEnterKey(event) && !(event->modifiers() & Qt::ShiftModifier)) {
        router.SetMem0(router.ObjectText(ObjectKind::Text, n));
        router.RunField(ObjectKind::Text, n, field);
        return true;
    }
    if (event->key() == Qt::Key_Tab) {
        router.SetMem0(router.ObjectText(ObjectKind::Text, n));
        router.RunField(ObjectKind::Text, n, field);
        // mem0 is read again after the field runs, so it holds the text as the field left it.
        router.SetMem0(router.ObjectText(ObjectKind::Text, n));
        // false lets the key go on to the base class, which moves the focus.
        return false;
    }
    // Any other key goes to the function-key handling, whose result tells whether the key is used
    // up.
    return router.RunFunctKey(event->key());
}

// A key release or a change of text puts the text into mem0.
void TextBoxToMemory(EventRouter& router, int n) {
    router.SetMem0(router.ObjectText(ObjectKind::Text, n));
}

void SelectTextBox(ScreenGen& screen, const Command& command) {
    // ExistingNumber gives 0 for a box that does not exist, so a bad argument leaves currentText
    // unchanged.
    if (const int n = ExistingNumber(screen, ObjectKind::Text, command.argument))
        screen.runtime().state().currentText = n;
}

void FocusTextBox(ScreenGen& screen, const Command& command) {
    if (const int n = ExistingNumber(screen, ObjectKind::Text, command.argument))
        screen.Object(ObjectKind::Text, n)->setFocus(Qt::OtherFocusReason);
}

// Hidden, emptied and shown again; colours and font stay.
void ClearTextBox(ScreenGen& screen, const Command& command) {
    const int n = ExistingNumber(screen, ObjectKind::Text, command.argument);
    if (!n) return;
    QWidget* box = screen.Object(ObjectKind::Text, n);
    // isVisibleTo(parent) reads the box's own visibility even while the window is hidden, so a box
    // that was hidden stays hidden afterwards.
    const bool visible = box->isVisibleTo(box->parentWidget());
    box->hide();
    SetObjectText(box, QString());
    box->setVisible(visible);
}

// A new text box becomes the current one.
void TextBoxCreated(ScreenGen& screen, int n) {
    screen.runtime().state().currentText = n;
}

constexpr ScreenCommandEntry kTextCommands[] = {
    {"texton=", ShowObject<ObjectKind::Text>},
    {"textoff=", HideObject<ObjectKind::Text>},
    {"textpop=", ToggleObject<ObjectKind::Text>},
    {"seltext=", SelectTextBox},
    {"setfoc=", FocusTextBox},
    {"textclr=", ClearTextBox},
};

}  // namespace

const KindModule kTextBoxModule{
    .kind = ObjectKind::Text,
    .make = MakeTextBox,
    .apply = ApplyTextBox,
    .created = TextBoxCreated,
    .press = PressTextBox,
    .release = ReleaseTextBox,
    .keyPress = TextBoxKey,
    .keyRelease = TextBoxToMemory,
    .changed = TextBoxToMemory,
    .commands = kTextCommands,
};

// For a plain-text box, line breaks become CR LF: "a\nb" gives "a\r\nb". Line edits and combo
// boxes give their text as is; any other widget gives an empty string.
QString ObjectTextOf(const QWidget* object) {
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(object)) {
        QString text = box->toPlainText();
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return text;
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(object)) return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(object)) return combo->currentText();
    return {};
}

void SetObjectText(QWidget* object, const QString& text) {
    if (auto* box = qobject_cast<QPlainTextEdit*>(object)) {
        QString plain = text;
        // CR LF goes first, then any lone CR: "a\r\nb\rc" becomes "a\nb\nc". Because the text is
        // only set when it differs, an unchanged text fires no textChanged.
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (plain != box->toPlainText()) box->setPlainText(plain);
    } else if (auto* line = qobject_cast<QLineEdit*>(object)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        combo->setEditText(text);
    }
}

}  // namespace kov::screen
