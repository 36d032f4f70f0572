#include "screen/kinds/DrawingSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace kov::screen {

namespace {

// A surface sized far beyond any display keeps a drawing only this large a side: beyond it nothing
// could be seen, and a layer of the full size would only cost memory.
constexpr int kMostSide = 4096;

QSize Bounded(QSize size) {
    return QSize(std::clamp(size.width(), 1, kMostSide), std::clamp(size.height(), 1, kMostSide));
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void DrawingSurface::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void DrawingSurface::Clear() {
    drawing_ = QImage();
    at_ = QPointF();
    update();
}

QImage& DrawingSurface::Layer() {
    const QSize wanted = Bounded(size()).expandedTo(drawing_.size());
    if (drawing_.size() != wanted) {
        QImage grown(wanted, QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!drawing_.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, drawing_);
        }
        drawing_ = std::move(grown);
    }
    return drawing_;
}

void DrawingSurface::Print(const QString& text) {
    QImage& layer = Layer();
    QPainter painter(&layer);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QStringView line : QStringView(lines).split(QLatin1Char('\n'))) {
        // Lines below the layer or characters past its right edge could never show.
        if (at_.y() < layer.height() && !line.isEmpty()) {
            const QString shown = line.first(std::min<qsizetype>(line.size(), layer.width())).toString();
            painter.drawText(QPointF(at_.x(), at_.y() + metrics.ascent()), shown);
        }
        at_ = QPointF(0, at_.y() + metrics.lineSpacing());
    }
    update();
}

QImage DrawingSurface::Image() const {
    QImage image(Bounded(size()), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, picture_);
    if (!drawing_.isNull()) painter.drawImage(0, 0, drawing_);
    return image;
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, picture_);
    if (!drawing_.isNull()) painter.drawImage(0, 0, drawing_);
}

}  // namespace kov::screen
