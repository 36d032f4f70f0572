// Wave and media playback for the runtime, loaded on first use (see ui/SoundPlayer). The module starts,
// stops and reports; SoundPlayer does the waiting, so that one wait serves sounds and videos.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QByteArray>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>
#include <memory>

namespace {

// Chosen before anything of Qt Multimedia starts its backend. The GStreamer backend crashes when its
// base plugins are missing; the FFmpeg backend carries its own decoders. A user's own choice stands.
void ChooseBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// With no output device the FFmpeg renderer writes to a device that is not there and crashes.
bool HaveOutput() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

struct Player {
    QAudioOutput output;
    QMediaPlayer player;
    Player() { player.setAudioOutput(&output); }
};

Player*& Existing() {
    static Player* player = nullptr;  // made on the first play; lives until the program ends
    return player;
}

Player* ThePlayer() {
    Player*& player = Existing();
    if (!player) player = new Player;
    return player;
}

// Loading counts as playing: the wait that follows bounds it.
bool Busy(const QMediaPlayer& player) {
    return player.playbackState() == QMediaPlayer::PlayingState ||
           player.mediaStatus() == QMediaPlayer::LoadingMedia;
}

int Report(const QMediaPlayer& player, qint64* durationMs) {
    if (durationMs) *durationMs = player.duration() > 0 ? player.duration() : -1;
    return Busy(player) ? 1 : 0;
}

// The surface a video is drawn on, a child of the target widget; it shows the latest frame scaled to
// its size and counts the frames it was given (property "frames").
class VideoSurface : public QWidget {
public:
    explicit VideoSurface(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("kovVideo"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Show(const QVideoFrame& frame) {
        image_ = frame.toImage();
        setProperty("frames", property("frames").toInt() + 1);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!image_.isNull()) painter.drawImage(rect(), image_);
    }

private:
    QImage image_;
};

// One video at a time, opened, played and closed within one command.
struct Video {
    QMediaPlayer player;
    QVideoSink sink;
    std::unique_ptr<QAudioOutput> output;
    QPointer<VideoSurface> surface;
    ~Video() {
        player.stop();
        delete surface.data();
    }
};

std::unique_ptr<Video>& TheVideo() {
    static std::unique_ptr<Video> video;
    return video;
}

QByteArray& LastError() {
    static QByteArray text;
    return text;
}

int Failed(int number, const QString& description) {
    LastError() = description.toUtf8();
    return number;
}

}  // namespace

extern "C" Q_DECL_EXPORT bool kov_play_sound(const char* utf8Path, int loop) {
    ChooseBackend();
    if (!HaveOutput()) return false;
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

// 1 while the sound plays; the length in ms, or -1 while not known.
extern "C" Q_DECL_EXPORT int kov_sound_playing(qint64* durationMs) {
    if (Player* p = Existing()) return Report(p->player, durationMs);
    if (durationMs) *durationMs = -1;
    return 0;
}

extern "C" Q_DECL_EXPORT int kov_sound_outputs() {
    ChooseBackend();
    return int(QMediaDevices::audioOutputs().size());
}

// Opens the video on a surface of width x height pixels inside target and plays it from the start.
// 0, or an error number with its text in kov_media_error.
extern "C" Q_DECL_EXPORT int kov_video_open(const char* utf8Path, QObject* target, int width, int height) {
    ChooseBackend();
    TheVideo().reset();
    auto* parent = qobject_cast<QWidget*>(target);
    if (!parent) return Failed(int(QMediaPlayer::ResourceError), QStringLiteral("No window to play in"));
    auto video = std::make_unique<Video>();
    video->surface = new VideoSurface(parent);
    video->surface->setGeometry(0, 0, width, height);
    video->surface->show();
    video->surface->raise();
    QObject::connect(&video->sink, &QVideoSink::videoFrameChanged, video->surface.data(),
                     [surface = video->surface.data()](const QVideoFrame& frame) { surface->Show(frame); });
    video->player.setVideoSink(&video->sink);
    if (HaveOutput()) {
        video->output = std::make_unique<QAudioOutput>();
        video->player.setAudioOutput(video->output.get());
    }
    video->player.setSource(QUrl::fromLocalFile(QString::fromUtf8(utf8Path)));
    if (video->player.error() != QMediaPlayer::NoError)
        return Failed(int(video->player.error()), video->player.errorString());
    video->player.setPosition(0);
    video->player.play();
    TheVideo() = std::move(video);
    return 0;
}

extern "C" Q_DECL_EXPORT int kov_video_playing(qint64* durationMs) {
    if (const auto& video = TheVideo()) return Report(video->player, durationMs);
    if (durationMs) *durationMs = -1;
    return 0;
}

// Closes the video; its error number (0 when it played), with the text in kov_media_error.
extern "C" Q_DECL_EXPORT int kov_video_close() {
    std::unique_ptr<Video> video = std::move(TheVideo());
    if (!video) return 0;
    if (video->player.error() != QMediaPlayer::NoError)
        return Failed(int(video->player.error()), video->player.errorString());
    if (video->player.mediaStatus() == QMediaPlayer::InvalidMedia)
        return Failed(int(QMediaPlayer::FormatError), QStringLiteral("The file holds no playable media"));
    return 0;
}

extern "C" Q_DECL_EXPORT const char* kov_media_error() {
    return LastError().constData();
}
