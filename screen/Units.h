#pragma once
// Twips and colour numbers at the widget boundary: 1440 twips per inch at the screen's logical DPI,
// colours as 0x00BBGGRR until they reach a widget.

#include <QColor>
#include <QString>

namespace kov::screen {

// Twips per pixel of the primary screen (15 at 96 DPI). Read once.
double TwipsPerPixel();
int ToPixels(double twips);
int ToTwips(double pixels);
QColor ToQColor(qint32 bgr);

}  // namespace kov::screen
