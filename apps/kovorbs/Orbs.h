#pragma once
// The screen saver's model: its command line, its one setting and the bouncing balls.

#include <QColor>
#include <QList>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

namespace kov {

class Platform;

namespace orbs {

enum class Mode { Configure, Preview, Run };

struct CommandLine {
    Mode mode = Mode::Run;
    std::optional<int> ballCount;  // run mode: this run's count, never stored
    std::optional<qulonglong> window;  // preview: the window to draw in
};

// "/C…" configure, "/P … digits" preview, "/S[ n]" or empty run, anything else run.
CommandLine ParseCommandLine(const QString& text);

// More balls than this are held back: a stored or given count is never trusted beyond it.
constexpr int kMaxBalls = 5000;
constexpr int kDefaultBalls = 10;

// The stored ball count ("OrbDance", "Settings/NumBalls"), through a QSettings the caller may
// point elsewhere (tests).
class NumBallsSetting {
public:
    NumBallsSetting();
    explicit NumBallsSetting(const QString& file);
    int Read() const;
    void Write(int count);

private:
    std::unique_ptr<QSettings> settings_;
};

struct Ball {
    QColor colour;
    float radius = 0;
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
};

// A random whole number between low and high: the whole part of r * (high - low + 1) + low.
int RandomWhole(Platform& platform, float low, float high);

// One step along an axis of the given extent, reflected off its ends.
void StepAxis(float& position, float& velocity, float radius, float extent);

class Balls {
public:
    // Colours 1 to 15 of the classic palette (black never).
    static QColor PaletteColour(int index);

    void SetUp(Platform& platform, int count, int width, int height);
    // One tick: every ball erased where it is, then moved and drawn anew.
    void Tick(QPainter& painter, int width, int height) ;
    const QList<Ball>& List() const { return balls_; }
    QList<Ball>& List() { return balls_; }

private:
    QList<Ball> balls_;
};

}  // namespace orbs
}  // namespace kov
