// Sound plays through a module loaded on first use: a screen without sound never loads the media stack.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"
#include "ui/QtPlatform.h"
#include "ui/SoundPlayer.h"

namespace kov::test {
namespace {

bool MultimediaMapped() {
    return ReadFileBytes(QStringLiteral("/proc/self/maps")).contains("libQt6Multimedia");
}

// A short silent 8-bit mono wave file.
QByteArray SilentWave() {
    const quint32 samples = 800;
    QByteArray wave("RIFF");
    auto put32 = [&](quint32 v) { wave.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { wave.append(reinterpret_cast<const char*>(&v), 2); };
    put32(36 + samples);
    wave.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wave.append("data");
    put32(samples);
    wave.append(QByteArray(int(samples), char(0x80)));
    return wave;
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

}  // namespace
}  // namespace kov::test
