/*
 * Converts between twips and pixels by the primary screen's logical horizontal DPI, found once
 * with 96 DPI as fallback, and unpacks colour numbers whose low byte is red.
 */
#include "screen/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace kov::screen {

double TwipsPerPixel() {
    static const double value = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
        return 1440.0 / (dpi > 0 ? dpi : 96.0);
    }();
    return value;
}

int ToPixels(double twips) {
    return int(std::lround(twips / TwipsPerPixel()));
}

int ToTwips(double pixels) {
    return int(std::lround(pixels * TwipsPerPixel()));
}

QColor ToQColor(qint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace kov::screen
