/*
 * Tests the screen saver: command line parsing into run, configure and preview modes, stepping
 * along an axis with reflection, ball setup from the platform's random draws, the stored ball
 * count with its dialog, and the cover window's input handling and drawing. ScriptedPlatform
 * returns randomValue for every draw, so sizes and places can be checked exactly. The Kovorbs
 * fixture keeps the count in orbs.ini inside a temporary folder. Tests build a new NumBallsSetting
 * after each Store before reading it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "apps/kovorbs/ConfigDialog.h"
#include "apps/kovorbs/CoverWindow.h"
#include "apps/kovorbs/Orbs.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

using orbs::Mode;

// Letter case is ignored, and the count may follow /S with or without a space. Zero or a negative
// count gives none, and a huge one is clamped to kMaxBalls. /c ignores what follows, /p takes a
// window number after a space or colon with outer spaces trimmed, and an unknown switch runs with
// nothing set.
TEST(KovorbsCommandLine, ModeTable) {
    struct Case {
        const char* text;
        Mode mode;
        std::optional<int> count;
        std::optional<qulonglong> window;
    } const cases[] = {
        {"", Mode::Run, {}, {}},
        {"/S", Mode::Run, {}, {}},
        {"/s 3", Mode::Run, 3, {}},
        {"/S3", Mode::Run, 3, {}},
        {"/S 0", Mode::Run, {}, {}},
        {"/S -3", Mode::Run, {}, {}},
        {"/S 99999999", Mode::Run, orbs::kMaxBalls, {}},
        {"/c:1234", Mode::Configure, {}, {}},
        {"/Cxyz", Mode::Configure, {}, {}},
        {"/p 4711", Mode::Preview, {}, 4711},
        {"/P", Mode::Preview, {}, {}},
        {"  /P:  123  ", Mode::Preview, {}, 123},
        {"-x 12", Mode::Run, {}, {}},
    };
    for (const Case& c : cases) {
        const orbs::CommandLine line = orbs::ParseCommandLine(QLatin1String(c.text));
        EXPECT_EQ(line.mode, c.mode) << c.text;
        EXPECT_EQ(line.ballCount, c.count) << c.text;
        EXPECT_EQ(line.window, c.window) << c.text;
    }
}

TEST(KovorbsBalls, ReflectionAtTheEdges) {
    float x = 22, vx = -9;
    // 22 - 9 = 13 lies below the lower bound 20, so the position reflects to 2 * 20 - 13 = 27 and
    // the velocity flips to 9.
    orbs::StepAxis(x, vx, 20, 800);
    EXPECT_EQ(x, 27);
    EXPECT_EQ(vx, 9);
    float y = 770, vy = 15;
    orbs::StepAxis(y, vy, 20, 800);  // 785 is past 780: 2 * 780 - 785
    EXPECT_EQ(y, 775);
    EXPECT_EQ(vy, -15);
}

TEST(KovorbsBalls, SetUpFollowsTheRandomDrawsAndTinyWindowsKeepTheBallsInside) {
    ScriptedPlatform platform;
    // Every random draw returns 0.5, so each expected value below is its formula at 0.5.
    platform.randomValue = 0.5;
    orbs::Balls balls;
    balls.SetUp(platform, 2, 800, 600);
    ASSERT_EQ(balls.List().size(), 2);
    const orbs::Ball& ball = balls.List().first();
    EXPECT_EQ(ball.colour, orbs::Balls::PaletteColour(8));        // int(0.5 * 15 + 1)
    EXPECT_EQ(ball.radius, 32);                                   // int(0.5 * 17 + 24)
    EXPECT_EQ(ball.x, 400);                                       // int(0.5 * 737 + 32)
    EXPECT_EQ(ball.y, 300);
    EXPECT_EQ(ball.vx, 12);                                       // int(0.5 * 17 + 4), kept (0.5 is not below 0.5)
    // A count of zero empties the list rather than keeping the two earlier balls.
    balls.SetUp(platform, 0, 800, 600);
    EXPECT_TRUE(balls.List().isEmpty());

    // On a 1x1, a flat wide and a tall thin canvas, 20 balls over 50 ticks must keep every centre
    // within 0 to width and 0 to height.
    for (const QSize size : {QSize(1, 1), QSize(5000, 3), QSize(3, 5000)}) {
        QImage canvas(size, QImage::Format_RGB32);
        balls.SetUp(platform, 20, size.width(), size.height());
        QPainter painter(&canvas);
        for (int tick = 0; tick < 50; ++tick) balls.Tick(painter, size.width(), size.height());
        for (const orbs::Ball& b : balls.List()) {
            EXPECT_GE(b.x, 0) << size.width() << 'x' << size.height();
            EXPECT_LE(b.x, size.width());
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.y, size.height());
        }
    }
}

class Kovorbs : public ::testing::Test {
protected:
    QString SettingsFile() const { return folder.path() + QStringLiteral("/orbs.ini"); }
    void Store(const QString& value) {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/NumBalls"), value);
    }
    // A set count overrides the stored one for this window only, and endsOnInput false gives the
    // preview behaviour. The window is sized to 640x480 and shown before Load.
    std::unique_ptr<orbs::CoverWindow> Cover(std::optional<int> count, bool endsOnInput = true) {
        auto cover = std::make_unique<orbs::CoverWindow>(platform, *setting, count, endsOnInput);
        cover->resize(640, 480);
        cover->show();
        cover->Load();
        return cover;
    }

    QTemporaryDir folder;
    ScriptedPlatform platform;
    // The initializer calls SettingsFile(), which uses folder, so folder must be declared above
    // this member, as it is.
    std::unique_ptr<orbs::NumBallsSetting> setting = std::make_unique<orbs::NumBallsSetting>(SettingsFile());
};

TEST_F(Kovorbs, StoredCountsAndThisRunsCount) {
    // With no file yet, the default of 10 is read.
    EXPECT_EQ(setting->Read(), 10);
    struct Case {
        const char* stored;
        int read;
    } const cases[] = {{"abc", 10}, {"1e9", orbs::kMaxBalls}, {"0", 0}, {"7", 7}};
    for (const Case& c : cases) {
        Store(QLatin1String(c.stored));
        setting = std::make_unique<orbs::NumBallsSetting>(SettingsFile());
        EXPECT_EQ(setting->Read(), c.read) << c.stored;
    }
    // With no count given, the stored 7 is used. Cover(3) uses 3 without writing it, so the stored
    // value stays 7.
    auto none = Cover(std::nullopt);  // stored 7
    EXPECT_EQ(none->BallList().List().size(), 7);
    EXPECT_TRUE(none->TimerRunning());
    auto three = Cover(3);
    EXPECT_EQ(three->BallList().List().size(), 3);
    EXPECT_EQ(setting->Read(), 7);
    Store(QStringLiteral("0"));
    setting = std::make_unique<orbs::NumBallsSetting>(SettingsFile());
    // With zero balls the timer is not started, yet its interval is still 50 ms.
    auto empty = Cover(std::nullopt);
    EXPECT_TRUE(empty->BallList().List().isEmpty());
    EXPECT_FALSE(empty->TimerRunning());
    EXPECT_EQ(empty->findChild<QTimer*>(QStringLiteral("tmrMoveBalls"))->interval(), 50);
}

TEST_F(Kovorbs, TheConfigurationDialogStoresOnlyNumbers) {
    Store(QStringLiteral("12"));
    setting = std::make_unique<orbs::NumBallsSetting>(SettingsFile());
    orbs::ConfigDialog dialog(*setting);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Glimmer Configuration"));
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("txtNumBalls"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    // The dialog is accepted, but text that is not a number leaves the stored 12.
    box->setText(QStringLiteral("lots"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_EQ(setting->Read(), 12);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    orbs::ConfigDialog again(*setting);
    again.findChild<QLineEdit*>(QStringLiteral("txtNumBalls"))->setText(QStringLiteral("25"));
    // Cancel stores nothing; calling Ok() directly stores the 25.
    QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_EQ(setting->Read(), 12);
    again.findChild<QLineEdit*>(QStringLiteral("txtNumBalls"))->setText(QStringLiteral("25"));
    again.Ok();
    EXPECT_EQ(setting->Read(), 25);
}

TEST_F(Kovorbs, SmallMovesFollowThePointerAndRealInputEndsTheSaver) {
    auto cover = Cover(3);
    // Twenty diagonal steps of 4 pixels go from (104,104) to (180,180) and keep the saver up. The
    // single move to (185,180) that follows ends it.
    for (int step = 1; step <= 20; ++step) QTest::mouseMove(cover.get(), QPoint(100 + 4 * step, 100 + 4 * step));
    EXPECT_TRUE(cover->isVisible());
    QTest::mouseMove(cover.get(), QPoint(185, 180));
    EXPECT_FALSE(cover->isVisible());

    auto keyed = Cover(3);
    QTest::keyClick(keyed.get(), Qt::Key_A);
    EXPECT_FALSE(keyed->isVisible());
    auto clicked = Cover(3);
    QTest::mouseClick(clicked.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(clicked->isVisible());

    // With endsOnInput false, neither a key nor a click hides the window.
    auto preview = Cover(3, false);
    QTest::keyClick(preview.get(), Qt::Key_A);
    QTest::mouseClick(preview.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(Kovorbs, ATickErasesAndRedrawsEveryBall) {
    auto cover = Cover(1);
    orbs::Ball& ball = cover->BallList().List().first();
    // A red ball of radius 10 at (100,100), moving 30 to the right and 0 down.
    ball = {Qt::red, 10, 100, 100, 30, 0};
    // A tick moves the ball by its velocity and draws it at (130,100).
    cover->Tick();
    EXPECT_EQ(ball.x, 130);
    EXPECT_EQ(cover->Canvas().pixelColor(130, 100), QColor(Qt::red));
    // The next tick paints the old spot black before drawing the ball at (160,100).
    cover->Tick();
    EXPECT_EQ(cover->Canvas().pixelColor(130, 100), QColor(Qt::black));
    EXPECT_EQ(cover->Canvas().pixelColor(160, 100), QColor(Qt::red));
}

}  // namespace
}  // namespace kov::test
