// Picture objects: the record applied in order, objects standing in a picture, printing and clearing,
// the clipboard both ways, BMP files, dragging, events and bad input.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "screen/Units.h"
#include "screen/kinds/DrawingSurface.h"
#include "screen/kinds/ObjectDrag.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;
using screen::DrawingSurface;
using screen::ToPixels;

// Picture 1 at left 300, top 600, 1500 high and 3000 wide; right click notes "right", double click "double".
const QString kPicture =
    QStringLiteral("picspec=note=right|,white,red,arial,12,1,0,1,1500,300,600,3000,,note=double|,,tip::x,");
// Text box 1 inside picture 1 at left 150, top 150.
const QString kTextInPicture =
    QStringLiteral("txtspec=t,,white,black,arial,9,,,,300,150,150,1200,0,0,,,,,,,,,1");

// Encodes the image as PNG in memory, for files written by the tests and for the platform
// clipboard image.
QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small image whose pixels all differ, so that a copy that moves or scales them shows.
QImage Pattern() {
    // Red rises 40 per column and green 70 per row, so each of the 12 pixels has its own red-green
    // pair; for example (3, 2) gives qRgb(120, 140, 140).
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 * x, 70 * y, 200 - 10 * x * y));
    return image;
}

// Images of different sizes never match. QRgb values include alpha, so callers convert to
// Format_RGB32 first.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

class PictureTest : public ScreenTest {
protected:
    DrawingSurface* Picture(int n) { return static_cast<DrawingSurface*>(Object(Kind::Picture, n)); }
    // Fields are numbered from 1 as in the spec line, so Field(1, 13) reads index 12 of picture
    // 1's record.
    QString Field(int n, int field) { return screen.Record(Kind::Picture, n)->at(field - 1); }
    // ASSERT_TRUE inside a void helper only returns from the helper; the test carries on with no
    // file written.
    void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The image on the clipboard, read back.
    QImage ClipboardImage() const { return QImage::fromData(platform.clipboardImage, "PNG"); }
    // Whether the picture shows anything besides its back colour.
    static bool HasDrawing(DrawingSurface* picture) {
        const QImage image = picture->Image();
        // The bottom-right pixel is taken as the back colour, so any other pixel that differs from
        // it counts as a drawing.
        const QRgb back = image.pixel(image.width() - 1, image.height() - 1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != back) return true;
        return false;
    }
};

TEST_F(PictureTest, RecordIsAppliedFieldByField) {
    WriteFile(QStringLiteral("back.png"), Png(Pattern()));
    // The second picture's field 17 is 1, which places it inside picture 1. Its fields 9 to 13
    // give height 600, left 150, top 150, width 900 and the file back.png.
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture,
                      QStringLiteral("picspec=,green,,,,,,,600,150,150,900,back.png,,,,1")}));
    DrawingSurface* one = Picture(1);
    // The record gives left, top, width and height in fields 10, 11, 12 and 9 (300, 600, 3000,
    // 1500 twips), each converted to pixels.
    EXPECT_EQ(one->geometry(), QRect(ToPixels(300), ToPixels(600), ToPixels(3000), ToPixels(1500)));
    EXPECT_EQ(one->font().family().toLower(), QStringLiteral("arial"));
    EXPECT_EQ(one->font().pointSize(), 12);
    EXPECT_TRUE(one->font().bold());
    EXPECT_FALSE(one->font().underline());
    EXPECT_TRUE(one->font().italic());
    // Field 16 holds "tip::x", and only the part before "::" becomes the tooltip.
    EXPECT_EQ(one->toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(one->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(one->isEnabled());
    // piczord= 0 brings the picture in front of the button, 1 sends it behind.
    const QObjectList& order = one->parentWidget()->children();
    runtime.RunCommand(QStringLiteral("piczord=1;0"));
    EXPECT_GT(order.indexOf(one), order.indexOf(Object(Kind::Button, 1)));
    runtime.RunCommand(QStringLiteral("piczord=1;1"));
    EXPECT_LT(order.indexOf(one), order.indexOf(Object(Kind::Button, 1)));

    DrawingSurface* two = Picture(2);
    // Because the picture sits inside picture 1, its position (150, 150) is relative to picture 1.
    EXPECT_EQ(two->parentWidget(), one);
    EXPECT_EQ(two->pos(), QPoint(ToPixels(150), ToPixels(150)));
    EXPECT_TRUE(SamePixels(two->picture().toImage().convertToFormat(QImage::Format_RGB32), Pattern()));
    EXPECT_EQ(Field(2, 13), QStringLiteral("back.png"));

    // The built-in default line makes a picture too; a picture never goes into itself.
    runtime.RunCommand(QStringLiteral("pict="));
    ASSERT_EQ(screen.Count(Kind::Picture), 3);
    // The built-in default line's tooltip keeps its trailing blank.
    EXPECT_EQ(Picture(3)->toolTip(), QStringLiteral("picbox tip "));
    // kPicture ends in an empty field 17. Chopping its last comma and appending ",1" makes picture
    // 1 name itself as its container, and it stays on the inner picture.
    ASSERT_TRUE(screen.objects().ApplySpecLine(Kind::Picture, 1, kPicture.chopped(1) + QStringLiteral(",1")));
    EXPECT_EQ(one->parentWidget(), screen.InnerPicture());
}

TEST_F(PictureTest, ObjectsInAPictureMoveWithIt) {
    ASSERT_TRUE(Open({kTestWindow, kPicture, kTextInPicture}));
    QWidget* box = Object(Kind::Text, 1);
    ASSERT_EQ(box->parentWidget(), Picture(1));
    // The position is measured against the inner picture, so it includes the moves of picture 1
    // itself.
    const QPoint before = box->mapTo(screen.InnerPicture(), QPoint());
    runtime.RunCommand(QStringLiteral("picmove=1;900;"));
    EXPECT_EQ(Field(1, 10), QStringLiteral("900"));
    EXPECT_EQ(Field(1, 11), QStringLiteral("600"));  // empty: kept
    // The expected shift is ToPixels(900) - ToPixels(300) rather than ToPixels(600), so it rounds
    // exactly as the two positions do.
    EXPECT_EQ(box->mapTo(screen.InnerPicture(), QPoint()), before + QPoint(ToPixels(900) - ToPixels(300), 0));
    // Hiding the picture hides the text box inside it, since isVisible is false while any ancestor
    // is hidden.
    runtime.RunCommand(QStringLiteral("picoff=1"));
    EXPECT_FALSE(box->isVisible());
    runtime.RunCommand(QStringLiteral("picon=1"));
    EXPECT_TRUE(box->isVisible());
}

TEST_F(PictureTest, PrintedLinesStayUntilCleared) {
    ASSERT_TRUE(Open({kTestWindow, kPicture, kTextInPicture}));
    DrawingSurface* picture = Picture(1);
    // Each printed line moves the drawing position down by one line spacing of the picture's own
    // font.
    const qreal line = QFontMetricsF(picture->font()).lineSpacing();
    EXPECT_FALSE(HasDrawing(picture));
    runtime.RunCommand(QStringLiteral("pictext=1;first"));
    EXPECT_TRUE(HasDrawing(picture));
    EXPECT_DOUBLE_EQ(picture->drawingPosition().y(), line);
    static_cast<QPlainTextEdit*>(Object(Kind::Text, 1))->setPlainText(QStringLiteral("a\nb"));
    // The argument names text box 1, so both of its lines are printed: the position goes from 1 to
    // 3 lines.
    runtime.RunCommand(QStringLiteral("pictext=1;1"));  // text box 1's two lines
    EXPECT_DOUBLE_EQ(picture->drawingPosition().y(), 3 * line);
    // With no text box 99, the text "99" itself is printed as one line.
    runtime.RunCommand(QStringLiteral("pictext=1;99"));  // no such text box: the text itself
    EXPECT_DOUBLE_EQ(picture->drawingPosition().y(), 4 * line);
    // 100000 characters still advance the position by exactly one line, with no wrapping.
    runtime.RunCommand(QStringLiteral("pictext=1;") + QString(100000, QLatin1Char('w')));
    EXPECT_DOUBLE_EQ(picture->drawingPosition().y(), 5 * line);
    // A picture number that does not exist is ignored without failing.
    runtime.RunCommand(QStringLiteral("pictext=2;x"));  // no such picture
    // picclr= wipes the drawing and resets the position to the origin.
    runtime.RunCommand(QStringLiteral("picclr=1"));
    EXPECT_FALSE(HasDrawing(picture));
    EXPECT_EQ(picture->drawingPosition(), QPointF());
}

TEST_F(PictureTest, PicturesTravelThroughTheClipboardBothWays) {
    // Picture 2 is a 300 by 300 twip picture at the window's corner, with black as its back
    // colour.
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture, QStringLiteral("picspec=,black,,,,,,,300,0,0,300,,,,,")}));
    platform.clipboardImage = Png(Pattern());
    runtime.RunCommand(QStringLiteral("piclipget=2"));
    EXPECT_TRUE(SamePixels(Picture(2)->picture().toImage().convertToFormat(QImage::Format_RGB32), Pattern()));
    // The clipboard image is drawn into picture 1 at its top left. piclipset= then copies the
    // whole picture back, so the copy has the picture's size, the pattern in its 4x3 corner and
    // white elsewhere.
    runtime.RunCommand(QStringLiteral("clip2pic=1"));
    runtime.RunCommand(QStringLiteral("piclipset=1"));
    const QImage copy = ClipboardImage();
    EXPECT_EQ(copy.size(), Picture(1)->size());
    EXPECT_TRUE(SamePixels(copy.copy(0, 0, 4, 3).convertToFormat(QImage::Format_RGB32), Pattern()));
    EXPECT_EQ(copy.pixel(copy.width() - 1, copy.height() - 1), qRgb(255, 255, 255));  // the back colour
    // A clipboard holding only text leaves the picture as it is.
    platform.clipboardImage.clear();
    platform.clipboard = QStringLiteral("words");
    runtime.RunCommand(QStringLiteral("piclipget=2"));
    EXPECT_FALSE(Picture(2)->picture().isNull());
    // clipform= places an image of the whole window on the clipboard.
    runtime.RunCommand(QStringLiteral("clipform="));
    EXPECT_EQ(ClipboardImage().size(), screen.Window()->size());
}

TEST_F(PictureTest, TextTravelsThroughTheClipboardBothWays) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,100,3000,0,0,,,,,,,,,")}));
    auto* box = static_cast<QPlainTextEdit*>(Object(Kind::Text, 1));
    struct Case {
        int anchor, position;
        QString copied;
    };
    // Selected text; nothing selected: caret to the end, the whole text with the caret at the start.
    for (const Case& c : {Case{2, 5, QStringLiteral("c\r\nd")}, Case{3, 3, QStringLiteral("\r\nde")},
                          Case{0, 0, QStringLiteral("abc\r\nde")}}) {
        // The text is reset on each pass so every case starts from "abc\nde".
        box->setPlainText(QStringLiteral("abc\nde"));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.position, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        runtime.RunCommand(QStringLiteral("clipfrtext=1"));
        EXPECT_EQ(platform.clipboard, c.copied) << c.anchor << "," << c.position;
    }
    box->setPlainText(QStringLiteral("ab"));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    // The pasted text loses its blanks and line break and goes in at the caret: "a" + "XY" + "b".
    platform.clipboard = QStringLiteral("  XY \r\n");
    runtime.RunCommand(QStringLiteral("clip2text=1"));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("aXYb"));
    // While the clipboard holds a picture and no text nothing is inserted.
    platform.clipboard.clear();
    platform.clipboardImage = Png(Pattern());
    runtime.RunCommand(QStringLiteral("clip2text=1"));
    EXPECT_EQ(screen.TextBoxText(1), QStringLiteral("aXYb"));
}

TEST_F(PictureTest, SavedBitmapsReadBackAndFailuresAreNamed) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture}));
    // With "memonly" in mem0, a successful save reports itself in an information box.
    const QStringList saved{QStringLiteral("MessageBox|Save Clip Graphic|shot.bmp has been saved.|ok|information")};
    platform.clipboardImage = Png(Pattern());
    runtime.state().Mem(0) = QStringLiteral("memonly");
    // The input box answer is a bare name; ".bmp" is added to it.
    platform.Answer(QStringLiteral("shot"));
    runtime.RunCommand(QStringLiteral("clip2file="));
    EXPECT_TRUE(SamePixels(QImage(folder.filePath(QStringLiteral("shot.bmp"))).convertToFormat(QImage::Format_RGB32),
                           Pattern()));
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")), saved);
    EXPECT_EQ(platform.CallsTo(QStringLiteral("InputBox")),
              QStringList(QStringLiteral("InputBox|Save Clip Graphic|Enter a file name to save without an extension.|")));

    // Names that are too short, leave the folder, or meet a folder of that name; a clipboard
    // without a picture.
    struct Case {
        QString name;
        bool clipboardPicture;
        QString message;
    };
    // A folder named taken.bmp makes saving to that name fail.
    QDir(folder.path()).mkdir(QStringLiteral("taken.bmp"));
    // "x" and a clipboard without a picture end with no message; "../out" and "taken" each produce
    // one error box naming the file.
    for (const Case& c : {Case{QStringLiteral("x"), true, QString()},
                          Case{QStringLiteral("../out"), true, QStringLiteral("../out.bmp could not be saved.")},
                          Case{QStringLiteral("taken"), true, QStringLiteral("taken.bmp could not be saved.")},
                          Case{QStringLiteral("textonly"), false, QString()}}) {
        // Calls are cleared per case, so each check sees only this run's message boxes.
        platform.calls.clear();
        platform.clipboardImage = c.clipboardPicture ? Png(Pattern()) : QByteArray();
        platform.Answer(c.name);
        runtime.RunCommand(QStringLiteral("clip2file="));
        const QStringList messages = platform.CallsTo(QStringLiteral("MessageBox"));
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.isEmpty()) << c.name.toStdString();
        else
            EXPECT_EQ(messages, QStringList(QStringLiteral("MessageBox|Save Clip Graphic|") + c.message +
                                            QStringLiteral("|ok|error")))
                << c.name.toStdString();
    }
    // Neither the path outside the folder nor the text-only case left a file behind.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("../out.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("textonly.bmp"))));

    // pic2file= saves what the picture shows; without "memonly" in mem0 success says nothing.
    runtime.state().Mem(0).clear();
    platform.calls.clear();
    platform.Answer(QStringLiteral("drawn"));
    runtime.RunCommand(QStringLiteral("pic2file=1"));
    // The saved bitmap has the picture's size, not the size of its loaded image.
    EXPECT_EQ(QImage(folder.filePath(QStringLiteral("drawn.bmp"))).size(), Picture(1)->size());
    EXPECT_TRUE(platform.CallsTo(QStringLiteral("MessageBox")).isEmpty());

    // A folder that cannot be written (an administrator may write anywhere: then only the check above).
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder.filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly)) {
        platform.Answer(QStringLiteral("locked"));
        runtime.RunCommand(QStringLiteral("pic2file=1"));
        EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox")),
                  QStringList(QStringLiteral("MessageBox|Save Clip Graphic|locked.bmp could not be saved.|ok|error")));
    }
    probe.close();
    // Write permission is given back so later writes and removal in the folder are not blocked.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PictureTest, RightReleaseAndDoubleClickRunTheirFields) {
    // Both pictures come from kPicture, so either one notes "right" on a right click and "double"
    // on a double click.
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture, kPicture}));
    runtime.RunCommand(QStringLiteral("picsel=1"));
    // A right click makes picture 2 current as well as running its field 1.
    QTest::mouseClick(Picture(2), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(runtime.state().currentPicture, 2);
    // A left click neither changes the current picture nor adds a note, as the exact notes list
    // below shows.
    QTest::mouseClick(Picture(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runtime.state().currentPicture, 2);
    QTest::mouseDClick(Picture(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(notes, QStringList({QStringLiteral("right"), QStringLiteral("double")}));
    EXPECT_TRUE(Picture(1)->isEnabled());
    // selpic= sets the current picture just as picsel= does.
    runtime.RunCommand(QStringLiteral("selpic=1"));
    EXPECT_EQ(runtime.state().currentPicture, 1);
}

TEST_F(PictureTest, PictureMoveModeDragsAndSizes) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture}));
    DrawingSurface* picture = Picture(1);
    // The switches are shared, not per screen, so they are saved here and restored at the end for
    // later tests.
    screen::DragSwitches& switches = screen::ScreenDragSwitches();
    const screen::DragSwitches kept = switches;
    auto drag = [&](QPoint to, int moves) {
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(5, 5));
        for (int i = 0; i < moves; ++i) QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    };
    switches = {true, false, false};
    // picmod= is not on yet, so the drag leaves the picture at its recorded place even with a
    // switch set.
    drag(QPoint(25, 15), 1);  // mode off: nothing moves
    EXPECT_EQ(picture->pos(), QPoint(ToPixels(300), ToPixels(600)));

    runtime.RunCommand(QStringLiteral("picmod=1;on"));
    const QPoint start = picture->pos();
    // The events are sent directly. The move carries the held left button in its buttons state,
    // and press and move both use point (5, 5) as the drag's start.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), picture->mapToGlobal(QPointF(25, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &move);
    // Moving from (5, 5) to (25, 15) shifts the picture by (20, 10) pixels.
    EXPECT_EQ(picture->pos(), start + QPoint(20, 10));
    // The new pixel position is written back to fields 10 and 11 in twips.
    EXPECT_EQ(Field(1, 10), QString::number(screen::ToTwips(start.x() + 20)));
    EXPECT_EQ(Field(1, 11), QString::number(screen::ToTwips(start.y() + 10)));

    // Size mode: 6 twips a move, here on the height.
    switches = {false, true, true};
    // Five moves of 6 twips each take the height from 1500 to 1530, while the width in field 12
    // stays at 3000.
    for (int i = 0; i < 5; ++i) QCoreApplication::sendEvent(picture, &move);
    EXPECT_EQ(Field(1, 9), QStringLiteral("1530"));
    EXPECT_EQ(picture->height(), ToPixels(1530));
    EXPECT_EQ(Field(1, 12), QStringLiteral("3000"));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(25, 15), picture->mapToGlobal(QPointF(25, 15)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release ends the drag. picmod= is then turned off and the switches restored, so no state
    // outlasts the test.
    QCoreApplication::sendEvent(picture, &release);
    runtime.RunCommand(QStringLiteral("picmod=1;off"));
    switches = kept;
}

// A PNG whose header claims the size; its data is a single empty block, as a forged file would be.
QByteArray PngClaiming(quint32 width, quint32 height) {
    // Computes each chunk's closing checksum bit by bit over the chunk's type and data.
    auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char ch : bytes) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be = [](quint32 v) {
        // Big-endian, most significant byte first: 30000 becomes 00 00 75 30.
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = char(v >> (24 - 8 * i));
        return bytes;
    };
    auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type) + data;
        // The length counts the data only; the checksum covers the type and data.
        return be(quint32(data.size())) + body + be(crc(body));
    };
    const QByteArray header = be(width) + be(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

// A GIF of one-pixel frames.
QByteArray GifOfFrames(int frames) {
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff", 19);
    // The file is the 19-byte header, then the 15-byte frame repeated, then a ';' trailer: 150020
    // bytes for 10000 frames.
    const QByteArray frame("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    for (int i = 0; i < frames; ++i) gif += frame;
    return gif + ';';
}

// picback= gives a picture the window's background picture (field 1 of the window line); without one,
// or for a picture that does not exist, nothing changes.
TEST_F(PictureTest, PictureTakesTheWindowsBackground) {
    WriteFile(QStringLiteral("back.png"), Png(Pattern()));
    ASSERT_TRUE(Open({QStringLiteral("winspec=back.png,white,black,arial,9,0,4000,0,0,6000,"), kTestButton, kPicture}));
    // cacheKey changes whenever the pixmap is replaced or modified, so an equal key shows the
    // picture was left alone.
    const qint64 before = Picture(1)->picture().cacheKey();
    // There is no picture 2, so nothing changes.
    runtime.RunCommand(QStringLiteral("picback=2"));
    EXPECT_EQ(Picture(1)->picture().cacheKey(), before);
    runtime.RunCommand(QStringLiteral("picback=1"));
    EXPECT_TRUE(SamePixels(Picture(1)->picture().toImage(), Pattern()));
}

TEST_F(PictureTest, NoWindowBackgroundLeavesThePicture) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture}));
    const qint64 before = Picture(1)->picture().cacheKey();
    runtime.RunCommand(QStringLiteral("picback=1"));
    EXPECT_EQ(Picture(1)->picture().cacheKey(), before);
}

TEST_F(PictureTest, BadPicturesAndArgumentsLeaveThePictureAsItWas) {
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The image's pixels are never filled, and only the first half of the encoded JPEG is
        // written, giving a truncated file.
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    WriteFile(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    WriteFile(QStringLiteral("empty.png"), QByteArray());
    // The header claims 30000 by 30000, which is 900 million pixels.
    WriteFile(QStringLiteral("huge.png"), PngClaiming(30000, 30000));
    WriteFile(QStringLiteral("frames.gif"), GifOfFrames(10000));
    WriteFile(QStringLiteral("good.png"), Png(Pattern()));
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kPicture}));
    // good.png sets the 4x3 baseline that each bad source below must leave in place.
    runtime.RunCommand(QStringLiteral("picin=1;good.png"));
    ASSERT_FALSE(Picture(1)->picture().isNull());
    for (const QString& source : {QStringLiteral("empty.png"), QStringLiteral("huge.png"),
                                  QString(10000, QLatin1Char('n')), QStringLiteral("ADD")}) {
        runtime.RunCommand(QStringLiteral("picin=1;") + source);
        EXPECT_EQ(Picture(1)->picture().size(), QSize(4, 3)) << source.left(20).toStdString();
        EXPECT_EQ(Field(1, 13), QStringLiteral("good.png"));
    }
    // The truncated JPEG's outcome is not checked; the GIF that follows replaces it in any case.
    runtime.RunCommand(QStringLiteral("picin=1;cut.jpg"));  // whatever part of it could be read, or nothing
    runtime.RunCommand(QStringLiteral("picin=1;frames.gif"));
    // A GIF of 10000 frames is still taken, showing as 1x1, and its name is recorded.
    EXPECT_EQ(Picture(1)->picture().size(), QSize(1, 1));
    EXPECT_EQ(Field(1, 13), QStringLiteral("frames.gif"));

    // Positions far out of range, either way, are taken as the other kinds take them.
    runtime.RunCommand(QStringLiteral("picmove=1;-99999999;99999999999"));
    runtime.RunCommand(QStringLiteral("picsize=1;-5;99999999999"));
    // The record keeps -5 as given, while the widget's height stays at 1500 twips.
    EXPECT_EQ(Field(1, 9), QStringLiteral("-5"));
    EXPECT_EQ(Picture(1)->height(), ToPixels(1500));  // a negative size is refused
    runtime.RunCommand(QStringLiteral("pictext=1;far away"));
    runtime.RunCommand(QStringLiteral("piclipset=1"));
    // Printing text placed far away and copying the picture still yields an image on the
    // clipboard.
    EXPECT_FALSE(ClipboardImage().isNull());

    // The 400th picture is not made.
    for (int i = 0; i < 400; ++i) runtime.RunCommand(QStringLiteral("pict="));
    // The screen starts with one picture; 400 more pict= commands stop at 399 pictures.
    EXPECT_EQ(screen.Count(Kind::Picture), 399);
}

}  // namespace
}  // namespace kov::test
