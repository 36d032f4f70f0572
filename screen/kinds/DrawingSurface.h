#pragma once
// A surface that keeps what is drawn on it: its back colour, a background picture at its top left,
// and a drawing layer that holds printed text until cleared. Child objects stand on top.

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace kov::screen {

class DrawingSurface : public QWidget {
public:
    explicit DrawingSurface(QWidget* parent);

    const QPixmap& picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    // Forgets what was drawn and printed; printing starts again at the top left.
    void Clear();
    // Prints the text at the drawing position in the surface's font and text colour; each line break
    // of the text, and one after it, starts a new line at the left edge.
    void Print(const QString& text);
    // The drawing position in pixels.
    QPointF drawingPosition() const { return at_; }
    // What the surface shows without its child objects: back colour, picture, drawing.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The drawing layer grown to the surface's size (at most kMostSide a side), keeping its content.
    QImage& Layer();

    QPixmap picture_;
    QImage drawing_;
    QPointF at_;
};

}  // namespace kov::screen
