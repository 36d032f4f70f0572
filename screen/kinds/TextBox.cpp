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
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

class TextWidget : public QPlainTextEdit {
public:
    TextWidget(ScreenGen& screen, int n, QWidget* parent) : QPlainTextEdit(parent), screen_(screen), n_(n) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        viewport()->setMouseTracking(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    }

    int maxLength = 0;

protected:
    bool event(QEvent* event) override {
        // Tab moves the focus before keyPressEvent would see it.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                screen_.router().KeyPress(Kind::Text, n_, key);
        }
        return QPlainTextEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!screen_.router().KeyPress(Kind::Text, n_, event)) QPlainTextEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        QPlainTextEdit::keyReleaseEvent(event);
        screen_.router().KeyRelease(Kind::Text, n_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        QPlainTextEdit::mousePressEvent(event);
        event->accept();
        screen_.router().Press(Kind::Text, n_, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseReleaseEvent(event);
        event->accept();
        screen_.router().Release(Kind::Text, n_, event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        screen_.router().DoubleClick(Kind::Text, n_);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseMoveEvent(event);
        screen_.router().Move(Kind::Text, n_, event);
    }

private:
    void Changed() {
        if (maxLength > 0 && document()->characterCount() - 1 > maxLength) {
            const QSignalBlocker blocker(this);
            QTextCursor cursor = textCursor();
            const int position = cursor.position();
            setPlainText(toPlainText().left(maxLength));
            cursor = textCursor();
            cursor.setPosition(std::min(position, maxLength));
            setTextCursor(cursor);
        }
        screen_.router().TextChanged(Kind::Text, n_);
    }

    ScreenGen& screen_;
    const int n_;
};

}  // namespace

QWidget* MakeTextBox(ScreenGen& screen, int n, QWidget* parent) {
    return new TextWidget(screen, n, parent);
}

void ApplyTextBox(ScreenGen& screen, int n) {
    auto* box = static_cast<TextWidget*>(screen.Object(Kind::Text, n));
    const SpecRecord* record = screen.Record(Kind::Text, n);
    if (!box || !record) return;
    const SpecRecord& r = *record;
    SetContainer(screen, box, FieldAt(r, 24));
    SetFontSize(box, FieldAt(r, 6));
    SetFontName(screen, box, FieldAt(r, 5));
    SetColor(box, FieldAt(r, 3), {QPalette::Base});
    SetColor(box, FieldAt(r, 4), {QPalette::Text});
    SetObjectText(box, FieldAt(r, 22));
    SetHeight(box, FieldAt(r, 10));
    SetLeft(box, FieldAt(r, 11));
    SetTop(box, FieldAt(r, 12));
    SetWidth(box, FieldAt(r, 13));
    const int longest = ReadInteger(FieldAt(r, 14));
    box->maxLength = longest > 0 ? longest : 0;
    box->setReadOnly(SwitchOn(FieldAt(r, 15)));
    SetTip(box, FieldAt(r, 2));
}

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
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (plain != box->toPlainText()) box->setPlainText(plain);
    } else if (auto* line = qobject_cast<QLineEdit*>(object)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        combo->setEditText(text);
    }
}

void RegisterTextCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    RegisterVisibility(dispatcher, screen, Kind::Text, "text");
    RegisterOn(dispatcher, screen, "seltext=", [](ScreenGen& s, const Command& c) {
        if (const int n = ExistingNumber(s, Kind::Text, c.argument)) s.runtime().state().currentText = n;
    });
    RegisterOn(dispatcher, screen, "setfoc=", [](ScreenGen& s, const Command& c) {
        if (const int n = ExistingNumber(s, Kind::Text, c.argument))
            s.Object(Kind::Text, n)->setFocus(Qt::OtherFocusReason);
    });
    // Hidden, emptied and shown again; colours and font stay.
    RegisterOn(dispatcher, screen, "textclr=", [](ScreenGen& s, const Command& c) {
        const int n = ExistingNumber(s, Kind::Text, c.argument);
        if (!n) return;
        QWidget* box = s.Object(Kind::Text, n);
        const bool visible = box->isVisibleTo(box->parentWidget());
        box->hide();
        SetObjectText(box, QString());
        box->setVisible(visible);
    });
}

}  // namespace kov::screen
