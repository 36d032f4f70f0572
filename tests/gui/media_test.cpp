// Video in picture objects and animation slots: what reaches the platform's player, the GIF movie in
// its slot, and the message when a slot cannot show its file.
#include <QLabel>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>

#include "screen/kinds/DrawingSurface.h"
#include "tests/gui/MediaFiles.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;

// Picture 1 at left 300, top 600, 1500 high and 3000 wide.
const QString kPicture = QStringLiteral("picspec=,white,red,arial,12,1,0,1,1500,300,600,3000,,,,,");

class MediaTest : public ScreenTest {
protected:
    // Picture 1 is the one the tests below address.
    void SetUp() override { ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture})); }
    QString Path(const QString& name) const { return folder.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Path(name), bytes); }
    // The slot is the label named "zAnim" plus its number, found directly under the inner picture;
    // null when the slot does not exist.
    QLabel* Slot(int n) const {
        return screen.InnerPicture()->findChild<QLabel*>(QStringLiteral("zAnim%1").arg(n),
                                                         Qt::FindDirectChildrenOnly);
    }
    // A whole bar-separated list runs in one call, as picplay does below.
    void Run(const QString& list) { runtime.RunCommandList(list); }
};

TEST_F(MediaTest, GifRunsAsAMovieInItsSlot) {
    // A two-frame GIF whose slot is sized to the image, 2 by 2 pixels.
    Write(QStringLiteral("spin.gif"), AnimatedGif(2));
    Run(QStringLiteral("animplay=2;spin.gif"));
    QLabel* slot = Slot(2);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->isVisibleTo(screen.InnerPicture()));
    QMovie* movie = slot->movie();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->frameCount(), 2);
    EXPECT_EQ(slot->size(), QSize(2, 2));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());
    // The movie moves on to its second frame by itself.
    QSignalSpy frames(movie, &QMovie::frameChanged);
    // Waits up to 20 frame changes of 500 ms each until the first pixel shows the second frame's
    // colour.
    for (int i = 0; i < 20 && movie->currentImage().pixel(0, 0) != qRgb(255, 0, 0); ++i) frames.wait(500);
    EXPECT_EQ(movie->currentImage().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("PlayVideoInto")).isEmpty());

    Run(QStringLiteral("animplay=2;spin.gif"));  // the same slot again
    // Playing into the same slot again reuses its label rather than adding a second one.
    EXPECT_EQ(screen.InnerPicture()->findChildren<QLabel*>(QStringLiteral("zAnim2")).size(), 1);
}

// Anything but a GIF plays in the slot as a video; a slot that cannot show its file is taken away
// and the message names the error.
TEST_F(MediaTest, SlotThatCannotShowItsFileGoesWithAMessage) {
    Write(QStringLiteral("text.gif"), "not a picture at all");
    Write(QStringLiteral("empty.gif"), "");
    // A GIF cut after 12 bytes, which cannot be shown.
    Write(QStringLiteral("cut.gif"), AnimatedGif(2).left(12));
    // Only four bytes, but the scripted player decides the outcome, not the file's content.
    Write(QStringLiteral("clip with blank.avi"), "RIFF");
    struct Case {
        const char* command;
        MediaResult player;
        bool message;
    };
    const Case cases[] = {
        {"animplay=1;text.gif", {}, true},
        {"animplay=1;empty.gif", {}, true},
        {"animplay=1;cut.gif", {}, true},
        {"animplay=1;missing.gif", {}, true},
        {"animplay=1;clip with blank.avi", {7, QStringLiteral("Unsupported media")}, true},
        {"animplay=1;clip with blank.avi", {}, false},
    };
    for (const Case& c : cases) {
        // Calls are cleared so each case counts only its own message.
        platform.calls.clear();
        // An empty result plays without a message; an error code with a description makes the slot
        // go with a message.
        platform.videoResult = c.player;
        Run(QString::fromLatin1(c.command));
        const QStringList messages = platform.CallsTo(QStringLiteral("MessageBox"));
        ASSERT_EQ(messages.size(), c.message ? 1 : 0) << c.command;
        EXPECT_EQ(Slot(1) == nullptr, c.message) << c.command;
        if (!c.message) continue;
        // The message's third bar field holds three lines: a description, a non-zero code and a
        // fixed text.
        const QStringList lines = messages.value(0).section(QLatin1Char('|'), 2, 2).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << messages.value(0).toStdString();
        EXPECT_FALSE(lines.at(0).isEmpty()) << c.command;
        EXPECT_NE(lines.at(1).toInt(), 0) << c.command;
        EXPECT_EQ(lines.at(2), QStringLiteral("Invalid KOV Avi format"));
        if (c.player.error) {
            EXPECT_EQ(lines.at(0), c.player.description);
        }
    }
    // The video that played went to the slot, at the slot's size.
    EXPECT_EQ(platform.videoTarget, Slot(1));
    const QStringList plays = platform.CallsTo(QStringLiteral("PlayVideoInto"));
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays.value(0), QStringLiteral("PlayVideoInto|%1|%2x%3")
                                  .arg(Path(QStringLiteral("clip with blank.avi")))
                                  .arg(Slot(1)->width())
                                  .arg(Slot(1)->height()));
}

TEST_F(MediaTest, PicplayClearsThePictureAndPlaysAtItsInnerSize) {
    Write(QStringLiteral("my clip.mp4"), "data");
    auto* picture = static_cast<screen::DrawingSurface*>(Object(Kind::Picture, 1));
    // Text is drawn first so the image can show the clearing that comes before playing.
    Run(QStringLiteral("pictext=1;hello"));
    const QImage printed = picture->Image();
    platform.Answer(Path(QStringLiteral("my clip.mp4")));
    // Only the first and last commands play. The missing file and the picture that does not exist
    // make no call and no message, and the bare picplay=1 asks for the file, which the dialog
    // answers with the same clip.
    Run(QStringLiteral("picplay=1;my clip.mp4|picplay=1;missing.mp4|picplay=7;my clip.mp4|picplay=1"));
    const QString call = QStringLiteral("PlayVideoInto|%1|%2x%3")
                             .arg(Path(QStringLiteral("my clip.mp4")))
                             .arg(picture->contentsRect().width())
                             .arg(picture->contentsRect().height());
    EXPECT_EQ(platform.CallsTo(QStringLiteral("PlayVideoInto")), (QStringList{call, call}));
    EXPECT_EQ(platform.videoTarget, picture);
    EXPECT_NE(picture->Image(), printed);  // cleared before playing
    EXPECT_TRUE(
        platform.CallsTo(QStringLiteral("OpenFileDialog|Open|Video files|*.avi;*.mp*;*.wmv")).size() == 1);
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());  // video failures say nothing
}

}  // namespace
}  // namespace kov::test
