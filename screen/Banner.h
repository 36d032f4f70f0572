#pragma once
// The banner (Timer2): a label whose caption scrolls through a text, one character per tick;
// stopping gives the label its caption back. banon= starts it, banoff= stops it.

#include <QPointer>
#include <QString>

class QLabel;
class QObject;
class QTimer;

namespace kov::screen {

class Banner {
public:
    // The timer lives as long as its parent.
    explicit Banner(QObject* timerParent);

    // A new banner replaces the old one, which keeps its scrolled caption.
    void Start(QLabel* label, const QString& text, int intervalMs);
    void Stop();
    void Tick();
    // The timer stops without touching the label (the window is closing).
    void Halt();

private:
    QTimer* timer_;
    QPointer<QLabel> label_;
    QString text_;
    QString saved_;
    int position_ = 0;
};

}  // namespace kov::screen
