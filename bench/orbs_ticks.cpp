// orbs_ticks: 2,000 ticks of 1,000 balls in the saver's cover window (offscreen), each erasing and
// redrawing every ball and painting the window, against a bare QPainter loop drawing the same circles
// into a QImage of the same size.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "apps/kovorbs/CoverWindow.h"
#include "apps/kovorbs/Orbs.h"
#include "bench/BenchTools.h"
#include "core/platform/SystemPlatform.h"

namespace {

constexpr int kBalls = 1000;
constexpr int kTicks = 2000;
constexpr int kRounds = 3;
// The window and the reference image use the same size, which is also the bounce area of the
// reference loop.
const QSize kSize(1024, 768);

// Only the ticks are timed; building, showing and loading the cover window happen before the clock
// starts.
double Ours(kov::Platform& platform, kov::orbs::NumBallsSetting& setting) {
    kov::orbs::CoverWindow cover(platform, setting, kBalls, false);
    cover.resize(kSize);
    cover.show();
    cover.Load();
    QElapsedTimer clock;
    clock.start();
    for (int tick = 0; tick < kTicks; ++tick) {
        cover.Tick();
        // repaint paints at once instead of queueing an update, so every tick's painting falls
        // inside the timed loop.
        cover.repaint();
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

// The balls are set up from the same platform, count and size as the cover window's, then copied
// so the loop can move them.
double Reference(kov::Platform& platform) {
    kov::orbs::Balls balls;
    balls.SetUp(platform, kBalls, kSize.width(), kSize.height());
    QList<kov::orbs::Ball> list = balls.List();
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QElapsedTimer clock;
    clock.start();
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int tick = 0; tick < kTicks; ++tick) {
        // Each ball is painted black at its old place, moved, and painted in its colour at the new
        // place. A coordinate past radius from either edge reverses that velocity: with radius 10
        // and width 1024, x = 1015 exceeds 1014, so vx changes sign.
        for (kov::orbs::Ball& ball : list) {
            painter.setBrush(Qt::black);
            painter.drawEllipse(QPointF(ball.x, ball.y), ball.radius, ball.radius);
            ball.x += ball.vx;
            if (ball.x < ball.radius || ball.x > kSize.width() - ball.radius) ball.vx = -ball.vx;
            ball.y += ball.vy;
            if (ball.y < ball.radius || ball.y > kSize.height() - ball.radius) ball.vy = -ball.vy;
            painter.setBrush(ball.colour);
            painter.drawEllipse(QPointF(ball.x, ball.y), ball.radius, ball.radius);
        }
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    kov::SystemPlatform platform;
    // The ball-count setting lives in a temporary file that is removed after all rounds.
    const QString settings = QDir::tempPath() + QStringLiteral("/kov-orbs-bench.ini");
    kov::orbs::NumBallsSetting setting(settings);
    std::vector<double> ours, reference;
    // Rounds alternate the two sides and each result is the median of three.
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(Ours(platform, setting));
        reference.push_back(Reference(platform));
    }
    QFile::remove(settings);
    const double a = bench::Median(ours), b = bench::Median(reference);
    std::printf("orbs_ticks %.2f %.2f %.2f\n", a, b, a / b);
    return 0;
}
