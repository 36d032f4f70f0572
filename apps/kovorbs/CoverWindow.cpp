/*
 * Animates the balls onto an off-screen image and copies that image to the screen. Load takes this
 * run's count, or else the stored setting, sets the balls up for the window's present size and
 * starts a 50 ms timer. Each tick paints onto the kept canvas and asks for a repaint. In run mode
 * a key, a click or a clear mouse move closes the window, and closing stops the timer and emits
 * Closed.
 */
#include "apps/kovorbs/CoverWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kov::orbs {

CoverWindow::CoverWindow(Platform& platform, NumBallsSetting& setting, std::optional<int> ballCount,
                         bool endsOnInput, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      setting_(setting),
      ballCount_(ballCount),
      endsOnInput_(endsOnInput),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmCover"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    timer_->setObjectName(QStringLiteral("tmrMoveBalls"));
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &CoverWindow::Tick);
}

void CoverWindow::Load() {
    const int count = ballCount_ ? *ballCount_ : setting_.Read();
    balls_.SetUp(platform_, count, width(), height());
    // A count of zero or less leaves no balls, so the timer is never started.
    if (!balls_.List().isEmpty()) timer_->start();
}

bool CoverWindow::TimerRunning() const { return timer_->isActive(); }

void CoverWindow::Tick() {
    // The canvas persists between ticks because each tick only erases the balls' old spots. A new
    // or resized canvas starts all black.
    if (canvas_.size() != size()) {
        canvas_ = QImage(size(), QImage::Format_RGB32);
        canvas_.fill(Qt::black);
    }
    {
        QPainter painter(&canvas_);
        balls_.Tick(painter, width(), height());
    }
    update();
}

void CoverWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (canvas_.isNull())
        painter.fillRect(event->rect(), Qt::black);
    else
        painter.drawImage(event->rect(), canvas_, event->rect());
}

void CoverWindow::resizeEvent(QResizeEvent*) {
    canvas_ = QImage(size(), QImage::Format_RGB32);
    canvas_.fill(Qt::black);
}

void CoverWindow::EndOnInput() {
    if (endsOnInput_) close();
}

void CoverWindow::keyPressEvent(QKeyEvent*) { EndOnInput(); }
void CoverWindow::mousePressEvent(QMouseEvent*) { EndOnInput(); }
void CoverWindow::mouseDoubleClickEvent(QMouseEvent*) { EndOnInput(); }

void CoverWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!endsOnInput_) return;
    const QPoint at = event->position().toPoint();
    // Small moves only follow the pointer: a nudge of the desk does not end the saver.
    if (lastMouse_ != QPoint(0, 0) &&
        (qAbs(at.x() - lastMouse_.x()) >= 5 || qAbs(at.y() - lastMouse_.y()) >= 5)) {
        // The first move only records a position, since (0, 0) marks none seen yet. Example: from
        // (100, 100), a move to (104, 103) is followed, while one to (105, 100) closes.
        close();
        return;
    }
    lastMouse_ = at;
}

void CoverWindow::closeEvent(QCloseEvent* event) {
    timer_->stop();
    unsetCursor();
    QWidget::closeEvent(event);
    emit Closed();
}

}  // namespace kov::orbs
