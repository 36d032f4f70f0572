#pragma once
// The one-line editor strip (ListEditfrm with its text box ListEditBox): a panel with a text box that
// either fills the panel or stands alone over a rectangle (an item being pointed at). List boxes
// rewrite their items with it; whoever uses it claims it first, which drops the connections of the
// user before.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QFrame;
class QLineEdit;
class QWidget;

namespace kov::screen {

class ListEditStrip : public QObject {
    Q_OBJECT

public:
    // Both widgets are made hidden inside parent.
    explicit ListEditStrip(QWidget* parent);

    // Makes owner the strip's user; true when it was someone else, whose connections are gone.
    bool Claim(const void* owner);

    // The panel over rect (parent coordinates) with the text box filling it, in front, with the focus.
    void Show(const QRect& rect, const QString& text);
    // The text box alone over rect, the panel hidden.
    void ShowBox(const QRect& rect, const QString& text);
    void Hide();
    void HideBox();
    bool IsShown() const;
    bool IsBoxShown() const;

    QString Text() const;
    void SetText(const QString& text);
    // The index of the item the text belongs to; -1 for none.
    int Item() const { return item_; }
    void SetItem(int item) { item_ = item; }
    // Width in pixels of text in the box's font.
    int TextWidth(const QString& text) const;
    QLineEdit* Box() const { return box_; }
    QFrame* Panel() const { return panel_; }

signals:
    void enterPressed();
    void escapePressed();
    void doubleClicked();
    // A right-button release with Shift held.
    void shiftRightClicked();
    // Every change of the text, typed or set.
    void textEdited(const QString& text);

private:
    QFrame* panel_;
    QLineEdit* box_;
    const void* owner_ = nullptr;
    int item_ = -1;
};

}  // namespace kov::screen
