/*
 * Passes the window's own events to the ScreenGen it was made for and draws the outer and inner
 * pictures. The window reports closing, resizing and mouse movement, and a press stores its title
 * and top in the screen's window state. The inner picture takes focus on any press, starts a
 * window drag on a left press, moves the window while the move switch is on and a drag is held,
 * ends the drag on release, and lets function keys run before ordinary key handling.
 */
#include "screen/ScreenWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "screen/ScreenGen.h"

namespace kov::screen {

ScreenWindow::ScreenWindow(ScreenGen& screen) : screen_(screen) {
    // A fixed border without minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing this window does not quit the application.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    screen_.WindowClosing();
}

void ScreenWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    screen_.WindowResized();
}

void ScreenWindow::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    screen_.RestoreWindow();
}

void ScreenWindow::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    screen_.windowState().holdCaption = windowTitle();
    screen_.windowState().holdTop = y();
}

void PictureSurface::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureSurface::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

InnerPicture::InnerPicture(ScreenGen& screen, QWidget* parent) : PictureSurface(parent), screen_(screen) {
    setFocusPolicy(Qt::StrongFocus);
}

void InnerPicture::mousePressEvent(QMouseEvent* event) {
    EventRouter& router = screen_.router();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    // The grab offset is the press point minus the window's position; the move subtracts it again,
    // so the same point stays under the cursor.
    router.StartWindowDrag(event->globalPosition().toPoint() - window()->pos());
}

void InnerPicture::mouseMoveEvent(QMouseEvent* event) {
    EventRouter& router = screen_.router();
    if (router.designMode()) return router.DesignBackgroundMove(event);
    if (!screen_.windowState().moveSwitch || !router.windowDrag()) return;
    window()->move(event->globalPosition().toPoint() - router.windowGrab());
}

void InnerPicture::mouseReleaseEvent(QMouseEvent* event) {
    screen_.router().EndWindowDrag();
}

void InnerPicture::keyPressEvent(QKeyEvent* event) {
    // A key that runs no function key goes on to ordinary QWidget handling.
    if (!screen_.router().RunFunctKey(event->key())) QWidget::keyPressEvent(event);
}

}  // namespace kov::screen
