#pragma once
// Plays sound and video files through the sound module, which is loaded from the program folder the
// first time something is played; until then no media library is in the process.

#include <QString>

#include "core/platform/Platform.h"

class QObject;

namespace kov {

// What starts and reports media for SoundPlayer: the module by default; tests put a stand-in here,
// since a test machine rarely has a sound device.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual bool StartSound(const QString& path, bool loop) = 0;
    virtual void StopSound() = 0;
    virtual int OutputCount() = 0;
    // 0, or an error number with its description.
    virtual MediaResult OpenVideo(const QString& path, QObject* target, int width, int height) = 0;
    // How the video ended: 0 when it played.
    virtual MediaResult CloseVideo() = 0;
    // Whether the sound (or the video) still plays; durationMs gets its length, -1 while not known.
    virtual bool Playing(bool video, qint64* durationMs) = 0;
};

class SoundPlayer {
public:
    // False when the module or the file cannot be used.
    static bool Play(const QString& file, bool loop);
    // Stops the sound, and ends a PlayAndWait early.
    static void Stop();
    // Plays once and returns when the sound has ended, was stopped, or ran a margin past its length.
    static bool PlayAndWait(const QString& file);
    static int OutputCount();
    // Plays the video inside target from its start, waits as PlayAndWait does, and closes it.
    static MediaResult PlayVideo(const QString& file, QObject* target, int width, int height);

    // The folder the module is loaded from; the running program's folder unless set before first use.
    static void SetModuleFolder(const QString& folder);
    // True once the module has been loaded (tests check the lazy load).
    static bool Loaded();
    // Replaces the module (nullptr restores it). The backend stays the caller's.
    static void SetBackend(MediaBackend* backend);
    // How long past a media's length a wait lasts at most, and how long when the length never shows.
    static constexpr int kMarginMs = 1000;
    static constexpr int kUnknownLengthMs = 10000;
};

}  // namespace kov
