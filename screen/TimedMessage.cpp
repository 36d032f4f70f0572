/*
 * Shows message boxes that place themselves and close when their time is up. RunTimedMessage
 * parses the command argument and, outside batch mode, hands prompt, style number, title and time
 * to ShowTimedMessage or ShowTimedMessageAt. Both open a self-deleting TimedBox and run a local
 * event loop until it finishes or is destroyed. The box takes its buttons and icon from the style
 * number when built, places itself on its first show onto the desktop, and its single-shot timer
 * rejects it when time runs out.
 */
#include "screen/TimedMessage.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "core/commands/TimedMessageArgs.h"
#include "core/platform/BatchDialogs.h"
#include "core/text/Number.h"
#include "screen/ScreenGen.h"
#include "screen/Units.h"

namespace kov::screen {

namespace {

// The desktop the box must stay on: every monitor's area together.
QRect Desktop(const QWidget* near) {
    // Without a widget or its screen, the primary screen is used; with no screen at all the
    // rectangle is empty.
    QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

// A modal box keeps the command string that showed it waiting; events go on meanwhile.
void WaitUntilClosed(TimedBox* box) {
    QPointer<TimedBox> guard(box);
    // A box already deleted or hidden returns at once, so the loop never waits on a box that
    // cannot finish.
    if (!guard || !guard->isVisible()) return;
    QEventLoop loop;
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    // Destruction also ends the wait, so a box deleted without finishing cannot hang the loop.
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

// A window coordinate in twips plus the box's offset, in pixels at 14.4 twips a pixel.
int PlacedPixels(double windowTwips, int offsetTwips) {
    // Example: window x of 1500 twips plus offset 300 gives 1800 / 14.4 = 125 pixels.
    return int(RoundHalfEven((windowTwips + offsetTwips) / 14.4));
}

}  // namespace

QRect ClampToDesktop(QRect box, const QRect& desktop) {
    // With no valid desktop the box stays where it is.
    if (!desktop.isValid()) return box;
    if (box.right() > desktop.right()) box.moveRight(desktop.right());
    if (box.bottom() > desktop.bottom()) box.moveBottom(desktop.bottom());
    if (box.left() < desktop.left()) box.moveLeft(desktop.left());
    // Right and bottom are fixed first, so left and top decide for a box too big. Example: desktop
    // 0 to 99, box 150 wide at x 10: moveRight puts left at -50, then moveLeft brings it to 0.
    if (box.top() < desktop.top()) box.moveTop(desktop.top());
    return box;
}

void ApplyMessageStyle(QMessageBox& box, int type) {
    using B = QMessageBox;
    static const QMessageBox::StandardButtons kButtons[] = {
        B::Ok,          B::Ok | B::Cancel,    B::Abort | B::Retry | B::Ignore,  B::Yes | B::No | B::Cancel,
        B::Yes | B::No, B::Retry | B::Cancel, B::Cancel | B::Retry | B::Ignore,
    };
    const int buttons = type & 0xF;
    // The low four bits pick the buttons; 7 to 15 fall back to Ok. Example: type 3 gives Yes, No
    // and Cancel.
    box.setStandardButtons(buttons < int(std::size(kButtons)) ? kButtons[buttons] : B::Ok);
    // Bits 16 to 64 pick the icon; 80, 96, 112 and 0 leave none.
    switch (type & 0x70) {
        case 16:
            box.setIcon(B::Critical);
            break;
        case 32:
            box.setIcon(B::Question);
            break;
        case 48:
            box.setIcon(B::Warning);
            break;
        case 64:
            box.setIcon(B::Information);
            break;
        default:
            box.setIcon(B::NoIcon);
            break;
    }
    // 256 makes the second button the default, 512 the third.
    const int defaultIndex = (type & 0xF00) >> 8;
    const QList<QAbstractButton*> list = box.buttons();
    // An index of 0 or past the last button leaves the box's own default in place.
    if (defaultIndex > 0 && defaultIndex < list.size()) {
        if (auto* push = qobject_cast<QPushButton*>(list[defaultIndex])) box.setDefaultButton(push);
    }
}

TimedBox::TimedBox(const QString& prompt, int type, const QString& title, int milliseconds, QWidget* owner,
                   std::optional<QPoint> topLeft)
    : QMessageBox(owner), timer_(new QTimer(this)), owner_(owner), topLeft_(topLeft) {
    // The box deletes itself when closed, so no caller may use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    setText(prompt);
    ApplyMessageStyle(*this, type);
    timer_->setSingleShot(true);
    // A negative time becomes 0, and only a positive time starts the timer; otherwise the box
    // stays until the user closes it.
    timer_->setInterval(std::max(milliseconds, 0));
    connect(timer_, &QTimer::timeout, this, &TimedBox::TimeUp);
    if (milliseconds > 0) timer_->start();
}

void TimedBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    // placed_ keeps later shows from moving the box again.
    if (!placed_) Place();
}

void TimedBox::Place() {
    placed_ = true;
    QRect rect(QPoint(0, 0), frameGeometry().size());
    // A given top-left wins, then centring on the owner, then centring on the desktop.
    if (topLeft_)
        rect.moveTopLeft(*topLeft_);
    else if (owner_)
        rect.moveCenter(owner_->frameGeometry().center());
    else
        rect.moveCenter(Desktop(this).center());
    move(ClampToDesktop(rect, Desktop(owner_ ? owner_ : this)).topLeft());
}

void TimedBox::TimeUp() {
    timer_->stop();
    close();
    // A box without a cancelling button refuses the close button; its time is up all the same.
    if (isVisible()) done(QDialog::Rejected);
}

TimedBox* OpenTimedMessage(const QString& prompt, int type, const QString& title, int milliseconds,
                           QWidget* owner, std::optional<QPoint> topLeft) {
    auto* box = new TimedBox(prompt, type, title, milliseconds, owner, topLeft);
    // show() rather than exec(), so this returns while the box is still open.
    box->show();
    return box;
}

void ShowTimedMessage(const QString& prompt, int type, const QString& title, int milliseconds,
                      QWidget* owner) {
    WaitUntilClosed(OpenTimedMessage(prompt, type, title, milliseconds, owner));
}

void ShowTimedMessageAt(const QString& prompt, int type, const QString& title, int milliseconds, int x,
                        int y) {
    WaitUntilClosed(OpenTimedMessage(prompt, type, title, milliseconds, nullptr, QPoint(x, y)));
}

void RunTimedMessage(ScreenGen& screen, const QString& argument) {
    const auto request = commands::ParseTimedMessage(argument);
    if (!request) return;
    if (BatchDialogs::Enabled()) {
        BatchDialogs::Report(QStringLiteral("message"), request->title, request->prompt);
        return;
    }
    // Example: 5 seconds gives 5000 milliseconds; 0 seconds starts no timer.
    const int milliseconds = request->seconds * 1000;
    QWidget* window = screen.Window();
    if (!request->placed) {
        ShowTimedMessage(request->prompt, request->type, request->title, milliseconds, window);
        return;
    }
    // Without a window the offsets count from the desktop origin.
    const QPoint origin = window ? window->pos() : QPoint();
    ShowTimedMessageAt(request->prompt, request->type, request->title, milliseconds,
                       PlacedPixels(origin.x() * TwipsPerPixel(), request->left),
                       PlacedPixels(origin.y() * TwipsPerPixel(), request->top));
}

}  // namespace kov::screen
