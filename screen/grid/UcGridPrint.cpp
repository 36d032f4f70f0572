// Printing the grid: every cell, fixed row and column included, as a plain table over as many pages as
// it takes.
#include <QPagedPaintDevice>
#include <QPainter>

#include "screen/grid/UcGrid.h"

namespace kov::screen {

void UcGrid::PrintCells(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return;
    PrintCells(painter, [&device] { return device.newPage(); });
    painter.end();
}

// Columns are cut into bands that fit the page width (a column wider than a page gets a band of its
// own); each band runs down its pages with the title row at the top of every page.
void UcGrid::PrintCells(QPainter& painter, const std::function<bool()>& newPage) const {
    const QPaintDevice* device = painter.device();
    const double scaleX = double(device->logicalDpiX()) / logicalDpiX();
    const double scaleY = double(device->logicalDpiY()) / logicalDpiY();
    const double pageWidth = device->width();
    const double pageHeight = device->height();
    const double insetX = 2 * scaleX;
    const double insetY = 2 * scaleY;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);

    quint32 fontKey = ~0u;
    auto drawRow = [&](int row, int firstCol, int lastCol, double y) {
        const double height = RowHeight(row) * scaleY;
        double x = 0;
        for (int c = firstCol; c <= lastCol; ++c) {
            const Cell& cell = At(row, c);
            const QRectF box(x, y, ColWidth(c) * scaleX, height);
            painter.drawRect(box);
            x += box.width();
            const QString text = ShownText(cell);
            if (cell.align > 2 || text.isEmpty()) continue;
            const quint32 key = FontKey(cell);
            if (key != fontKey) {
                QFont cellFont = CellFont(cell);
                // A pixel size would print at the device's pixel size; points scale to any device.
                if (cellFont.pointSizeF() <= 0)
                    cellFont.setPointSizeF(cellFont.pixelSize() * 72.0 / logicalDpiY());
                painter.setFont(cellFont);
                fontKey = key;
            }
            const QRectF inner = box.adjusted(insetX, insetY, -insetX, -insetY);
            painter.drawText(inner, TextFlags(cell.align), VisibleText(text, cell.align, int(inner.width())));
        }
        return height;
    };

    bool firstPage = true;
    for (int firstCol = 0; firstCol <= cols_;) {
        int lastCol = firstCol;
        double bandWidth = ColWidth(firstCol) * scaleX;
        while (lastCol < cols_ && bandWidth + ColWidth(lastCol + 1) * scaleX <= pageWidth)
            bandWidth += ColWidth(++lastCol) * scaleX;
        if (!firstPage && !newPage()) return;
        firstPage = false;
        const double titleHeight = drawRow(0, firstCol, lastCol, 0);
        double y = titleHeight;
        for (int r = 1; r <= rows_; ++r) {
            if (y > titleHeight && y + RowHeight(r) * scaleY > pageHeight) {
                if (!newPage()) return;
                y = drawRow(0, firstCol, lastCol, 0);
            }
            y += drawRow(r, firstCol, lastCol, y);
        }
        firstCol = lastCol + 1;
    }
}

}  // namespace kov::screen
