// Wave and media playback for the runtime, loaded on first use (see ui/SoundPlayer).
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

struct Player {
    QAudioOutput output;
    QMediaPlayer player;
    Player() { player.setAudioOutput(&output); }
};

// Chosen before anything of Qt Multimedia starts its backend. The GStreamer backend crashes when its
// base plugins are missing; the FFmpeg backend carries its own decoders. A user's own choice stands.
void ChooseBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

Player*& Existing() {
    static Player* player = nullptr;  // made on the first play; lives until the program ends
    return player;
}

Player* ThePlayer() {
    Player*& player = Existing();
    if (!player) player = new Player;
    return player;
}

}  // namespace

extern "C" Q_DECL_EXPORT bool kov_play_sound(const char* utf8Path, int loop) {
    ChooseBackend();
    // With no output device the FFmpeg renderer writes to a device that is not there and crashes.
    if (QMediaDevices::defaultAudioOutput().isNull()) return false;
    Player* p = ThePlayer();
    p->player.stop();
    p->player.setSource(QUrl::fromLocalFile(QString::fromUtf8(utf8Path)));
    p->player.setLoops(loop ? QMediaPlayer::Infinite : 1);
    p->player.play();
    return p->player.error() == QMediaPlayer::NoError;
}

extern "C" Q_DECL_EXPORT void kov_stop_sound() {
    if (Player* p = Existing()) p->player.stop();
}
