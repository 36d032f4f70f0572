/*
 * A one-line editor made of a raised panel and a text box, both children of the given parent
 * rather than of each other. The box turns Enter, Escape, double clicks and Shift+right releases
 * into strip signals, and its textChanged feeds textEdited. A user calls Claim before connecting,
 * then Show (the box inset in the panel, with the focus) or ShowBox (the box alone). ScreenGen
 * makes the strip on first use, over its inner picture.
 */
#include "screen/ListEditStrip.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "screen/ScreenGen.h"

namespace kov::screen {

namespace {

// The text box: Enter, Escape and a double click go to the strip's users.
class EditBox : public QLineEdit {
public:
    EditBox(ListEditStrip& strip, QWidget* parent) : QLineEdit(parent), strip_(strip) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Both Return and the keypad Enter count. The accepted event never reaches QLineEdit, so
        // the box emits no returnPressed of its own.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            emit strip_.enterPressed();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            emit strip_.escapePressed();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The base handler runs first, so the word under the pointer is already selected when
        // users hear of the click.
        QLineEdit::mouseDoubleClickEvent(event);
        emit strip_.doubleClicked();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ShiftModifier))
            emit strip_.shiftRightClicked();
    }

private:
    ListEditStrip& strip_;
};

}  // namespace

ListEditStrip::ListEditStrip(QWidget* parent) : QObject(parent) {
    // The panel draws no background of its own: the screen's colour and picture show through.
    panel_ = new QFrame(parent);
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    panel_->hide();
    box_ = new EditBox(*this, parent);
    box_->setContextMenuPolicy(Qt::NoContextMenu);
    box_->hide();
    connect(box_, &QLineEdit::textChanged, this, &ListEditStrip::textEdited);
}

bool ListEditStrip::Claim(const void* owner) {
    // When the same owner claims again, its connections and the item index are kept.
    if (owner_ == owner) return false;
    // Only the strip's own signals lose their receivers; the box stays wired to the strip.
    disconnect(this, nullptr, nullptr, nullptr);
    owner_ = owner;
    item_ = -1;
    return true;
}

void ListEditStrip::Show(const QRect& rect, const QString& text) {
    panel_->setGeometry(rect);
    panel_->show();
    panel_->raise();
    // The box sits inside the panel's frame plus one pixel: with a frame width of 2, a 100×20 rect
    // gives a 94×14 box, inset by 3 on each side.
    const int frame = panel_->frameWidth() + 1;
    box_->setGeometry(rect.adjusted(frame, frame, -frame, -frame));
    SetText(text);
    // Typing adds to the text: nothing stays selected from a double click on the box.
    box_->deselect();
    box_->end(false);
    box_->show();
    box_->raise();
    box_->setFocus(Qt::OtherFocusReason);
}

void ListEditStrip::ShowBox(const QRect& rect, const QString& text) {
    panel_->hide();
    box_->setGeometry(rect);
    SetText(text);
    box_->show();
    box_->raise();
}

void ListEditStrip::Hide() {
    panel_->hide();
    box_->hide();
}

void ListEditStrip::HideBox() {
    // In Show's layout the box belongs to the panel and stays. Only a box shown alone by ShowBox
    // is hidden.
    if (!panel_->isVisible()) box_->hide();
}

bool ListEditStrip::IsShown() const {
    // isHidden reflects only the strip's own show and hide calls, so this stays true while the
    // parent itself is hidden.
    return !panel_->isHidden();
}

bool ListEditStrip::IsBoxShown() const {
    return !box_->isHidden();
}

QString ListEditStrip::Text() const {
    return box_->text();
}

void ListEditStrip::SetText(const QString& text) {
    // An equal text is not set again, which leaves the cursor and selection as they are.
    if (box_->text() != text) box_->setText(text);
}

int ListEditStrip::TextWidth(const QString& text) const {
    return QFontMetrics(box_->font()).horizontalAdvance(text);
}

}  // namespace kov::screen

namespace kov {

screen::ListEditStrip& ScreenGen::ListEditor() {
    // Made on first use with the inner picture as parent. ListEditText below reads without making
    // it, and returns empty while none exists.
    if (!listEditor_) listEditor_ = new screen::ListEditStrip(InnerPicture());
    return *listEditor_;
}

QString ScreenGen::ListEditText() const {
    return listEditor_ ? listEditor_->Text() : QString();
}

void ScreenGen::SetListEditText(const QString& text) {
    ListEditor().SetText(text);
}

}  // namespace kov
