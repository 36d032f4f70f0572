// Sound plays through a module loaded on first use: a screen without sound never loads the media stack.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "tests/gui/MediaFiles.h"
#include "tests/support/TestFiles.h"
#include "ui/QtPlatform.h"
#include "ui/SoundPlayer.h"

namespace kov::test {
namespace {

bool MultimediaMapped() {
    return ReadFileBytes(QStringLiteral("/proc/self/maps")).contains("libQt6Multimedia");
}

TEST(Sound, TheMediaModuleLoadsOnlyWhenASoundPlays) {
    SoundPlayer::SetModuleFolder(QStringLiteral(KOV_BIN_DIR));
    EXPECT_FALSE(MultimediaMapped());
    QtPlatform platform;
    QTemporaryDir folder;
    EXPECT_FALSE(platform.PlayWave(folder.filePath(QStringLiteral("missing.wav")), false));
    EXPECT_FALSE(MultimediaMapped());  // a missing file loads nothing

    const QString wave = folder.filePath(QStringLiteral("quiet.wav"));
    WriteFileBytes(wave, SilentWave());
    platform.PlayWave(wave, true);  // whether a sound device exists is the machine's business
    EXPECT_TRUE(SoundPlayer::Loaded());
    EXPECT_TRUE(MultimediaMapped());
    platform.StopWave();
}

// A player that plays for as long as the test says; the wait around it is SoundPlayer's own.
class StandInBackend : public MediaBackend {
public:
    bool playing = false;
    qint64 duration = -1;
    QStringList calls;
    bool StartSound(const QString& path, bool) override {
        calls << QStringLiteral("start");
        playing = true;
        return true;
    }
    void StopSound() override {
        calls << QStringLiteral("stop");
        playing = false;
    }
    int OutputCount() override { return 1; }
    MediaResult OpenVideo(const QString&, QObject*, int, int) override {
        calls << QStringLiteral("open");
        playing = true;
        return {};
    }
    MediaResult CloseVideo() override {
        calls << QStringLiteral("close");
        return {};
    }
    bool Playing(bool, qint64* durationMs) override {
        *durationMs = duration;
        return playing;
    }
};

class WaitingPlay : public ::testing::Test {
protected:
    void SetUp() override {
        SoundPlayer::SetBackend(&backend);
        wave = folder.filePath(QStringLiteral("quiet.wav"));
        WriteFileBytes(wave, SilentWave());
    }
    void TearDown() override { SoundPlayer::SetBackend(nullptr); }
    StandInBackend backend;
    QTemporaryDir folder;
    QString wave;
};

// The wait runs events: the end of the sound, and playstop=, arrive as events during it. A player
// that never reports the end is let go a margin past the sound's length and stopped.
TEST_F(WaitingPlay, EndsAtTheEndOnStopOrPastTheLength) {
    struct Case {
        const char* name;
        qint64 duration;
        std::function<void()> during;  // run from the event loop while waiting
        QStringList calls;
    };
    const Case cases[] = {
        {"ends by itself", 5000, [this] { backend.playing = false; }, {"start"}},
        {"playstop= during the wait", 60000, [] { QtPlatform().StopWave(); }, {"start", "stop"}},
        {"never reports the end", 10, [] {}, {"start", "stop"}},
    };
    for (const Case& c : cases) {
        backend.calls.clear();
        backend.duration = c.duration;
        QTimer::singleShot(0, c.during);
        EXPECT_TRUE(QtPlatform().PlaySoundAndWait(wave)) << c.name;
        EXPECT_EQ(backend.calls, c.calls) << c.name;
    }
    backend.calls.clear();
    EXPECT_FALSE(QtPlatform().PlaySoundAndWait(folder.filePath(QStringLiteral("missing.wav"))));
    EXPECT_TRUE(backend.calls.isEmpty());
}

TEST_F(WaitingPlay, VideoIsOpenedPlayedToTheEndAndClosed) {
    QWidget target;
    QTimer::singleShot(0, [this] { backend.playing = false; });
    const MediaResult result = QtPlatform().PlayVideoInto(wave, &target, 20, 10);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(backend.calls, (QStringList{"open", "close"}));
}

// Through the real module: with no output device the play returns at once and says so; with one it
// returns at the end of the short sound.
TEST(Sound, WaitingPlayReturnsAfterAShortWave) {
    SoundPlayer::SetModuleFolder(QStringLiteral(KOV_BIN_DIR));
    QTemporaryDir folder;
    const QString wave = folder.filePath(QStringLiteral("quiet.wav"));
    WriteFileBytes(wave, SilentWave());
    QtPlatform platform;
    const bool device = platform.SoundOutputCount() > 0;
    EXPECT_EQ(platform.PlaySoundAndWait(wave), device);
}

// Through the real module a video is drawn frame by frame on a surface inside its target at the size
// asked for; the surface goes when the video closes. FFmpeg reads an animated GIF as a video. A file
// that holds no video ends the play at once with an error.
TEST(Sound, VideoFramesReachASurfaceInsideTheTarget) {
    SoundPlayer::SetModuleFolder(QStringLiteral(KOV_BIN_DIR));
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip with blank.gif"));
    const QString text = folder.filePath(QStringLiteral("text.mp4"));
    WriteFileBytes(clip, AnimatedGif(10));
    WriteFileBytes(text, "just a text");
    QWidget target;
    int frames = 0;
    QSize size;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* surface = target.findChild<QWidget*>(QStringLiteral("kovVideo"))) {
            frames = std::max(frames, surface->property("frames").toInt());
            size = surface->size();
        }
    });
    watch.start(5);
    QtPlatform platform;
    const MediaResult played = platform.PlayVideoInto(clip, &target, 40, 30);
    EXPECT_EQ(played.error, 0) << played.description.toStdString();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(size, QSize(40, 30));
    EXPECT_FALSE(target.findChild<QWidget*>(QStringLiteral("kovVideo")));
    EXPECT_NE(platform.PlayVideoInto(text, &target, 40, 30).error, 0);
}

}  // namespace
}  // namespace kov::test
