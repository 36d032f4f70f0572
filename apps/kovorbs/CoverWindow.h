#pragma once
// The black cover the balls bounce on: full screen in run mode, inside another window in preview.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "apps/kovorbs/Orbs.h"

class QTimer;

namespace kov::orbs {

class CoverWindow : public QWidget {
    Q_OBJECT
public:
    // endsOnInput: run mode, where the first touch of mouse or keyboard closes the cover.
    CoverWindow(Platform& platform, NumBallsSetting& setting, std::optional<int> ballCount, bool endsOnInput,
                QWidget* parent = nullptr);

    // Reads the ball count and sets the balls up for the window's present size.
    void Load();
    // One timer tick, drawn at once.
    void Tick();
    bool TimerRunning() const;
    Balls& BallList() { return balls_; }
    const QImage& Canvas() const { return canvas_; }

signals:
    // The cover closed: run mode ends the program with it (a tool window does not end it by itself).
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EndOnInput();

    Platform& platform_;
    NumBallsSetting& setting_;
    std::optional<int> ballCount_;
    bool endsOnInput_;
    Balls balls_;
    QImage canvas_;
    QTimer* timer_;
    QPoint lastMouse_{0, 0};
};

}  // namespace kov::orbs
