#pragma once
// zkovMsgMod: the message box of zmsgbox= that places itself and closes itself when its time is up.
// Every box owns its timer and its placement, so boxes opened while another is open leave it alone.

#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <optional>

class QTimer;

namespace kov {
class ScreenGen;
}

namespace kov::screen {

class TimedBox : public QMessageBox {
    Q_OBJECT

public:
    // type: the message-box style number (buttons, icon, default button). milliseconds 0: no timer.
    // owner: the box is centred on it (and owned by it) unless topLeft says where it goes.
    TimedBox(const QString& prompt, int type, const QString& title, int milliseconds, QWidget* owner,
             std::optional<QPoint> topLeft);

    QTimer* closingTimer() const { return timer_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TimeUp();
    void Place();

    QTimer* timer_;
    QWidget* owner_;
    std::optional<QPoint> topLeft_;
    bool placed_ = false;
};

// The box rectangle moved fully onto the desktop: sticking out left or above moves it right or
// down, sticking out right or below moves it left or up (left and top win when it is too big).
QRect ClampToDesktop(QRect box, const QRect& desktop);

// The buttons, icon and default button of a message-box style number.
void ApplyMessageStyle(QMessageBox& box, int type);

// Opens a box and returns at once; it deletes itself when closed.
TimedBox* OpenTimedMessage(const QString& prompt, int type, const QString& title, int milliseconds,
                           QWidget* owner, std::optional<QPoint> topLeft = std::nullopt);
// Shows the box centred on the owner and waits until it closes.
void ShowTimedMessage(const QString& prompt, int type, const QString& title, int milliseconds,
                      QWidget* owner);
// Shows the box with its top-left corner at x, y (desktop pixels) and waits until it closes.
void ShowTimedMessageAt(const QString& prompt, int type, const QString& title, int milliseconds, int x,
                        int y);

// zmsgbox=: reads the argument and shows the box (batch mode: one report line instead).
void RunTimedMessage(ScreenGen& screen, const QString& argument);

}  // namespace kov::screen
