/*
 * Builds a horizontal strip of six small clickable labels that end the program, switch tool-tip
 * commands, keep the window on top, show the tray tip, save the screen and toggle design mode.
 * Clicks reach the Press methods through BoxLabel callbacks. These change state on the EventRouter
 * or ScreenGen and then recolour the labels through the Show methods. Tip commands and stay-on-top
 * depend on each other: turning stay-on-top on forces tips off, and tips can't be switched while
 * it is on.
 */
#include "screen/ControlBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "core/runtime/Startup.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"

namespace kov::screen {

namespace {

// These colours go through ToQColor for the tips and stay labels in their two states.
constexpr qint32 kTipsOff = 0x0080FFFF;
constexpr qint32 kTipsOn = 0x00C0FFC0;
constexpr qint32 kStayOn = 0x00FF0000;
constexpr qint32 kStayOff = 0x00E0E0E0;

// A label that reports clicks, double clicks and mouse moves through optional callbacks; an unset
// callback leaves the event ignored.
class BoxLabel : public QLabel {
public:
    BoxLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setAlignment(Qt::AlignCenter);
        // Without this, the Window colour that Paint sets in the palette would not be drawn.
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        QFont small = font();
        small.setPointSize(7);
        setFont(small);
    }
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void()> onHover;

protected:
    // With no button pressed, moves arrive only on labels that have mouse tracking on, which the
    // constructor sets for the exit and save labels.
    void mouseMoveEvent(QMouseEvent*) override {
        if (onHover) onHover();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left-button release inside the label counts, so releasing outside cancels the
        // click.
        if (event->button() == Qt::LeftButton && onClick && rect().contains(event->position().toPoint()))
            onClick();
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (onDoubleClick) onDoubleClick();
    }
};

void Paint(QLabel* label, qint32 color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    label->setPalette(palette);
}

}  // namespace

ControlBox::ControlBox(ScreenGen& screen, QWidget* parent) : QWidget(parent), screen_(screen) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    exit_ = AddLabel(QStringLiteral("X"), QStringLiteral("Exit From Menu "), 0x008080FF);
    tips_ = AddLabel(QStringLiteral("T"), QStringLiteral("Tool-tip commands on or off"), kTipsOn);
    stay_ = AddLabel(QStringLiteral("^"), QStringLiteral("Stay on top"), kStayOff);
    tray_ = AddLabel(QStringLiteral("_"), QStringLiteral("Go to the notification area"), kStayOff);
    save_ = AddLabel(QStringLiteral("S"), QStringLiteral("Click to save screen "), kStayOff);
    mode_ = AddLabel(QStringLiteral("D"), QStringLiteral("Double-click for design mode"), kStayOff);
    // The save label shows only in design mode; ShowDesignMode switches it.
    save_->hide();
    static_cast<BoxLabel*>(exit_)->onClick = [this] { QuitRuntime(screen_.runtime()); };
    static_cast<BoxLabel*>(tips_)->onClick = [this] { PressTips(); };
    static_cast<BoxLabel*>(stay_)->onClick = [this] { PressStayOnTop(); };
    static_cast<BoxLabel*>(save_)->onClick = [this] { PressSave(); };
    static_cast<BoxLabel*>(mode_)->onDoubleClick = [this] {
        // Without a design surface, the double click does nothing.
        if (screen::DesignSurface* designer = screen_.designSurface())
            designer->SetDesignMode(!screen_.router().designMode());
    };
    // Hovering over the exit and save labels names them where the kind label of an object goes.
    for (QLabel* label : {exit_, save_}) {
        label->setMouseTracking(true);
        static_cast<BoxLabel*>(label)->onHover = [this, label] {
            screen_.router().SetKindLabel(label->toolTip());
        };
    }
    // The tray label only shows its tip; "tray=" presses the twin.
    resize(sizeHint());
}

QLabel* ControlBox::AddLabel(const QString& text, const QString& tip, qint32 color) {
    auto* label = new BoxLabel(text, this);
    label->setToolTip(tip);
    label->setFixedSize(ToPixels(210), ToPixels(210));
    Paint(label, color);
    layout()->addWidget(label);
    return label;
}

void ControlBox::ShowTips(bool on) {
    Paint(tips_, on ? kTipsOn : kTipsOff);
}

void ControlBox::ShowStayOnTop(bool on) {
    Paint(stay_, on ? kStayOn : kStayOff);
}

void ControlBox::ShowDesignMode(bool on) {
    save_->setVisible(on);
    // The strip's width changes with the save label, so it is resized to fit.
    resize(sizeHint());
}

void ControlBox::PressTips() {
    EventRouter& router = screen_.router();
    // While the window stays on top, the tips switch stays off.
    if (router.stayOnTop()) return;
    router.SetTipCommands(!router.tipCommands());
    ShowTips(router.tipCommands());
}

void ControlBox::PressStayOnTop() {
    EventRouter& router = screen_.router();
    screen_.SetStayOnTop(!router.stayOnTop());
    ShowStayOnTop(router.stayOnTop());
    if (router.stayOnTop()) {
        router.SetTipCommands(false);
        ShowTips(false);
    }
}

void ControlBox::PressTray() {
    screen_.GoSystemTray();
}

void ControlBox::PressSave() {
    // The save label is disabled for the duration of ScreenSave and enabled again afterwards.
    save_->setEnabled(false);
    screen_.ScreenSave();
    save_->setEnabled(true);
}

}  // namespace kov::screen
