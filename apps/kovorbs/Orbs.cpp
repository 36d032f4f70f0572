/*
 * Holds the saver's logic apart from any window: parsing its command line, reading and writing the
 * stored ball count, and moving the balls. Balls::SetUp draws each ball's colour, size, place and
 * speeds from the platform's random source, scaled to the window width. Balls::Tick then erases,
 * steps and redraws every ball through the painter it is given, bouncing each axis off the window
 * edges with StepAxis.
 */
#include "apps/kovorbs/Orbs.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>

#include "core/platform/Platform.h"

namespace kov::orbs {

CommandLine ParseCommandLine(const QString& text) {
    // Upper-casing makes "/s", "/c" and "/p" work too.
    const QString line = text.trimmed().toUpper();
    CommandLine parsed;
    const QString head = line.left(2);
    if (head == QLatin1String("/C")) {
        parsed.mode = Mode::Configure;
    } else if (head == QLatin1String("/P")) {
        parsed.mode = Mode::Preview;
        static const QRegularExpression trailingDigits(QStringLiteral("(\\d+)$"));
        const auto match = trailingDigits.match(line);
        bool ok = false;
        const qulonglong id = match.hasMatch() ? match.captured(1).toULongLong(&ok) : 0;
        if (ok) parsed.window = id;
    } else if (head == QLatin1String("/S") || line.isEmpty()) {
        bool ok = false;
        // Example: "/S 20" gives 20 balls and "/S 7.9" gives 7. "/S", "/S 0.5" or "/S x" leave the
        // count unset, so the stored count is used.
        const double count = line.mid(2).trimmed().toDouble(&ok);
        if (ok && count >= 1) parsed.ballCount = int(std::min<double>(count, kMaxBalls));
    }
    return parsed;
}

NumBallsSetting::NumBallsSetting()
    : settings_(std::make_unique<QSettings>(QStringLiteral("OrbDance"), QStringLiteral("OrbDance"))) {}

NumBallsSetting::NumBallsSetting(const QString& file)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

int NumBallsSetting::Read() const {
    const QVariant stored = settings_->value(QStringLiteral("Settings/NumBalls"));
    if (!stored.isValid()) return kDefaultBalls;
    bool ok = false;
    const double count = stored.toString().trimmed().toDouble(&ok);
    if (!ok) return kDefaultBalls;
    // Example: a missing key or "abc" gives 10, and "9999" gives 5000.
    return int(std::clamp<double>(count, -32768, kMaxBalls));
}

void NumBallsSetting::Write(int count) {
    settings_->setValue(QStringLiteral("Settings/NumBalls"), QString::number(count));
    settings_->sync();
}

int RandomWhole(Platform& platform, float low, float high) {
    // Example: r = 0.5 between 1 and 15 gives floor(0.5 * 15 + 1) = 8.
    return int(std::floor(float(platform.Random()) * (high - low + 1.0f) + low));
}

void StepAxis(float& position, float& velocity, float radius, float extent) {
    position += velocity;
    if (position < radius) {
        // The overshoot is mirrored back: radius 5 at position 3 ends at 7, moving the other way.
        position = 2 * radius - position;
        velocity = -velocity;
    } else if (position > extent - radius) {
        position = 2 * (extent - radius) - position;
        velocity = -velocity;
    }
    // A window smaller than a ball: the centre stays inside it.
    const float low = std::clamp(std::min(radius, extent - radius), 0.0f, extent);
    const float high = std::clamp(std::max(radius, extent - radius), 0.0f, extent);
    // Example: extent 8 with radius 5 gives the range 3 to 5. The clamp also catches a step so
    // large that the mirrored position is still outside.
    position = std::clamp(position, low, high);
}

QColor Balls::PaletteColour(int index) {
    static const QRgb kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The index is held to 1..15, so entry 0 is never used.
    return QColor(kPalette[std::clamp(index, 1, 15)]);
}

void Balls::SetUp(Platform& platform, int count, int width, int height) {
    balls_.clear();
    if (count <= 0) return;
    count = std::min(count, kMaxBalls);
    balls_.reserve(count);
    const float w = float(width);
    const float h = float(height);
    for (int n = 0; n < count; ++n) {
        Ball ball;
        ball.colour = PaletteColour(RandomWhole(platform, 1, 15));
        // Example: width 1000 gives a radius of 30 to 50 and speeds of 5 to 25 pixels a tick. The
        // vertical speed also scales with the width.
        ball.radius = float(RandomWhole(platform, w * 0.03f, w * 0.05f));
        ball.x = float(RandomWhole(platform, ball.radius, w - ball.radius));
        ball.y = float(RandomWhole(platform, ball.radius, h - ball.radius));
        ball.vx = float(RandomWhole(platform, w * 0.005f, w * 0.025f));
        if (platform.Random() < 0.5) ball.vx = -ball.vx;
        ball.vy = float(RandomWhole(platform, w * 0.005f, w * 0.025f));
        if (platform.Random() < 0.5) ball.vy = -ball.vy;
        balls_ << ball;
    }
}

void Balls::Tick(QPainter& painter, int width, int height) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // All balls are painted black before any moves, so a ball drawn this tick is not erased by
    // another ball's old spot.
    for (const Ball& ball : balls_) painter.drawEllipse(QPointF(ball.x, ball.y), ball.radius, ball.radius);
    for (Ball& ball : balls_) {
        StepAxis(ball.x, ball.vx, ball.radius, float(width));
        StepAxis(ball.y, ball.vy, ball.radius, float(height));
        painter.setBrush(ball.colour);
        painter.drawEllipse(QPointF(ball.x, ball.y), ball.radius, ball.radius);
    }
}

}  // namespace kov::orbs
