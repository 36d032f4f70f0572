#include "ui/SoundPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

namespace kov {

namespace {

// The module's entry points (ui/sound/SoundModule.cpp).
struct Module {
    bool tried = false;
    bool (*playSound)(const char*, int) = nullptr;
    void (*stopSound)() = nullptr;
    int (*soundPlaying)(qint64*) = nullptr;
    int (*outputs)() = nullptr;
    int (*openVideo)(const char*, QObject*, int, int) = nullptr;
    int (*videoPlaying)(qint64*) = nullptr;
    int (*closeVideo)() = nullptr;
    const char* (*lastError)() = nullptr;
    bool Complete() const {
        return playSound && stopSound && soundPlaying && outputs && openVideo && videoPlaying && closeVideo &&
               lastError;
    }
};

QString& ModuleFolder() {
    static QString folder;
    return folder;
}

template <typename F>
void Resolve(QLibrary& library, const char* name, F& function) {
    function = reinterpret_cast<F>(library.resolve(name));
}

Module& TheModule() {
    static Module module;
    if (!module.tried) {
        module.tried = true;
        // The module ships beside the programs of the suite, never from a path the process names.
        const QString folder =
            ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
        auto* library = new QLibrary(folder + QLatin1Char('/') + QLatin1String(KOV_SOUND_MODULE));
        if (library->load()) {
            Resolve(*library, "kov_play_sound", module.playSound);
            Resolve(*library, "kov_stop_sound", module.stopSound);
            Resolve(*library, "kov_sound_playing", module.soundPlaying);
            Resolve(*library, "kov_sound_outputs", module.outputs);
            Resolve(*library, "kov_video_open", module.openVideo);
            Resolve(*library, "kov_video_playing", module.videoPlaying);
            Resolve(*library, "kov_video_close", module.closeVideo);
            Resolve(*library, "kov_media_error", module.lastError);
            if (!module.Complete()) module = Module{true};
        }
    }
    return module;
}

QByteArray Utf8Path(const QString& file) {
    return QFileInfo(file).absoluteFilePath().toUtf8();
}

MediaResult Result(const Module& module, int error) {
    if (error == 0) return {};
    return {error, QString::fromUtf8(module.lastError())};
}

// The backend of the module; without the module nothing plays.
class ModuleBackend : public MediaBackend {
public:
    bool StartSound(const QString& path, bool loop) override {
        const Module& m = TheModule();
        return m.playSound && m.playSound(Utf8Path(path).constData(), loop ? 1 : 0);
    }
    void StopSound() override {
        if (const Module& m = TheModule(); m.stopSound) m.stopSound();
    }
    int OutputCount() override {
        const Module& m = TheModule();
        return m.outputs ? m.outputs() : 0;
    }
    MediaResult OpenVideo(const QString& path, QObject* target, int width, int height) override {
        const Module& m = TheModule();
        if (!m.openVideo) return {1, QStringLiteral("No media player")};
        return Result(m, m.openVideo(Utf8Path(path).constData(), target, width, height));
    }
    MediaResult CloseVideo() override {
        const Module& m = TheModule();
        return m.closeVideo ? Result(m, m.closeVideo()) : MediaResult{};
    }
    bool Playing(bool video, qint64* durationMs) override {
        const Module& m = TheModule();
        *durationMs = -1;
        const auto playing = video ? m.videoPlaying : m.soundPlaying;
        return playing && playing(durationMs) != 0;
    }
};

MediaBackend*& InjectedBackend() {
    static MediaBackend* backend = nullptr;
    return backend;
}

MediaBackend& Backend() {
    static ModuleBackend module;
    return InjectedBackend() ? *InjectedBackend() : module;
}

// Raised by Stop; each wait starts with it down.
bool stopRequested = false;

// Runs events while the media plays. The wait ends at the media's end, on Stop, or a margin past the
// media's length (a player that never reports the end must not hold the screen). True when it ran
// out of time.
bool WaitForEnd(bool video) {
    stopRequested = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        qint64 duration = -1;
        if (stopRequested || !Backend().Playing(video, &duration)) return false;
        const qint64 limit = duration > 0 ? duration + SoundPlayer::kMarginMs : SoundPlayer::kUnknownLengthMs;
        if (clock.elapsed() > limit) return true;
        // A short nested loop rather than a spin: the screen answers, the processor rests.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

}  // namespace

bool SoundPlayer::Play(const QString& file, bool loop) {
    if (!QFileInfo(file).isFile()) return false;
    return Backend().StartSound(file, loop);
}

void SoundPlayer::Stop() {
    stopRequested = true;
    Backend().StopSound();
}

bool SoundPlayer::PlayAndWait(const QString& file) {
    if (!Play(file, false)) return false;
    if (WaitForEnd(false)) Backend().StopSound();
    return true;
}

int SoundPlayer::OutputCount() {
    return Backend().OutputCount();
}

MediaResult SoundPlayer::PlayVideo(const QString& file, QObject* target, int width, int height) {
    if (!QFileInfo(file).isFile()) return {53, QStringLiteral("File not found")};
    const MediaResult opened = Backend().OpenVideo(file, target, width, height);
    if (opened.error != 0) return opened;
    WaitForEnd(true);
    return Backend().CloseVideo();
}

void SoundPlayer::SetModuleFolder(const QString& folder) {
    ModuleFolder() = folder;
}

bool SoundPlayer::Loaded() {
    return TheModule().playSound != nullptr;
}

void SoundPlayer::SetBackend(MediaBackend* backend) {
    InjectedBackend() = backend;
}

}  // namespace kov
