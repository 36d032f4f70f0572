// Buttons ("butnspec="): a release does the work, the left one runs field 12, the right one field 1.
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "screen/ObjectFields.h"
#include "screen/ScreenGen.h"
#include "screen/kinds/KindCommands.h"
#include "screen/kinds/Kinds.h"

namespace kov::screen {

namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(ScreenGen& screen, int n, QWidget* parent) : QPushButton(parent), screen_(screen), n_(n) {
        setMouseTracking(true);
        setAutoDefault(false);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QPushButton::mousePressEvent(event);
        event->accept();  // the right button too, so that its release comes back here
        screen_.router().Press(Kind::Button, n_, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPushButton::mouseReleaseEvent(event);
        event->accept();
        screen_.router().Release(Kind::Button, n_, event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPushButton::mouseMoveEvent(event);
        screen_.router().Move(Kind::Button, n_, event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!screen_.router().KeyPress(Kind::Button, n_, event)) QPushButton::keyPressEvent(event);
    }

private:
    ScreenGen& screen_;
    const int n_;
};

}  // namespace

QWidget* MakeButton(ScreenGen& screen, int n, QWidget* parent) {
    return new ButtonWidget(screen, n, parent);
}

void ApplyButton(ScreenGen& screen, int n) {
    auto* button = static_cast<QPushButton*>(screen.Object(Kind::Button, n));
    const SpecRecord* record = screen.Record(Kind::Button, n);
    if (!button || !record) return;
    const SpecRecord& r = *record;
    SetContainer(screen, button, FieldAt(r, 14));
    const QString picture = screen.LocatePicture(FieldAt(r, 13));
    if (!picture.isEmpty()) {
        const QPixmap pixmap(picture);
        if (!pixmap.isNull()) {
            button->setIcon(QIcon(pixmap));
            button->setIconSize(pixmap.size());
        }
    }
    button->setText(FieldAt(r, 3));
    SetColor(button, FieldAt(r, 4), {QPalette::Button});
    SetFontName(screen, button, FieldAt(r, 5));
    SetFontSize(button, FieldAt(r, 6));
    SetBold(button, FieldAt(r, 7));
    SetHeight(button, FieldAt(r, 8));
    SetLeft(button, FieldAt(r, 9));
    SetTop(button, FieldAt(r, 10));
    SetWidth(button, FieldAt(r, 11));
    if (n > 0) button->setVisible(true);
    SetTip(button, FieldAt(r, 2));
    // A big picture is shown no larger than the button.
    if (!button->icon().isNull())
        button->setIconSize(button->iconSize().boundedTo(button->size() - QSize(6, 6)));
}

void RegisterButtonCommands(Dispatcher& dispatcher, ScreenGen& screen) {
    RegisterVisibility(dispatcher, screen, Kind::Button, "butn");
}

}  // namespace kov::screen
