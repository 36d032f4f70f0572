// Wave and media playback for the runtime, loaded on first use (see ui/SoundPlayer).
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

struct Player {
    QAudioOutput output;
    QMediaPlayer player;
    Player() { player.setAudioOutput(&output); }
};

Player* ThePlayer() {
    // The GStreamer backend crashes when its base plugins are missing; the FFmpeg backend carries its
    // own decoders. A user's own choice of backend stands.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    static Player* player = new Player;  // lives until the program ends
    return player;
}

}  // namespace

extern "C" Q_DECL_EXPORT bool kov_play_sound(const char* utf8Path, int loop) {
    Player* p = ThePlayer();
    p->player.stop();
    p->player.setSource(QUrl::fromLocalFile(QString::fromUtf8(utf8Path)));
    p->player.setLoops(loop ? QMediaPlayer::Infinite : 1);
    p->player.play();
    return p->player.error() == QMediaPlayer::NoError;
}

extern "C" Q_DECL_EXPORT void kov_stop_sound() {
    ThePlayer()->player.stop();
}
