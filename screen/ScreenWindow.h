#pragma once
// The screen's own widgets: the window and the inner picture that every object lives in.

#include <QPixmap>
#include <QWidget>

namespace kov {
class ScreenGen;
}

namespace kov::screen {

class ScreenWindow : public QWidget {
public:
    explicit ScreenWindow(ScreenGen& screen);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ScreenGen& screen_;
};

// A drawing surface with an optional picture at its top left corner (picOuter and picInner).
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(QWidget* parent) : QWidget(parent) {}
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

// picInner: pressing on it and moving moves the window; function keys pressed on it run.
class InnerPicture : public PictureSurface {
public:
    InnerPicture(ScreenGen& screen, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ScreenGen& screen_;
};

}  // namespace kov::screen
