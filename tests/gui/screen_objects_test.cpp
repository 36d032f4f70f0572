// Objects from spec lines: creation, the field tables, getspec= and morph=, and bad process files.
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "core/process/ProcessReader.h"
#include "core/process/ProcessWriter.h"
#include "screen/Units.h"
#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;
using screen::ToPixels;


// The pre-list creates label 1 as the screen opens. "labl=anything" adds label 2 with the default
// caption "Sample Label". "listspec=nothing,here" must not make any label or button.
TEST_F(ScreenTest, CommandsCreateObjectsFromSpecLinesAndShortcuts) {
    ASSERT_TRUE(Open(
        {kTestWindow, QStringLiteral("prespec=lblspec=first,Hello,red,arial,12,-1,blue,0,0,300,100,100,2000")}));
    EXPECT_EQ(screen.Count(Kind::Label), 1);
    runtime.RunCommand(QStringLiteral("labl=anything"));
    runtime.RunCommand(QStringLiteral("butnspec=b,tip,Go,green,arial,9,-1,400,1000,2000,1500,note=go,,"));
    runtime.RunCommand(QStringLiteral("listspec=nothing,here"));
    EXPECT_EQ(screen.Count(Kind::Label), 2);
    EXPECT_EQ(static_cast<QLabel*>(Object(Kind::Label, 2))->text(), QStringLiteral("Sample Label"));
    ASSERT_EQ(screen.Count(Kind::Button), 1);
    auto* button = static_cast<QPushButton*>(Object(Kind::Button, 1));
    EXPECT_EQ(button->text(), QStringLiteral("Go"));
    // Fields 8 to 11 are height 400, left 1000, top 2000 and width 1500, all in twips. Each is
    // converted by ToPixels into a QRect of x, y, width and height.
    EXPECT_EQ(button->geometry(), QRect(ToPixels(1000), ToPixels(2000), ToPixels(1500), ToPixels(400)));
    // A field 7 of -1 makes the font bold.
    EXPECT_TRUE(button->font().bold());
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(Object(Kind::Button, 0)->isVisible());  // the template
}

// Each of the 400 lines asks for a button, but only 399 are made. When the kind is full,
// CreateFromSpecLine returns 0.
TEST_F(ScreenTest, AKindStopsAt399Objects) {
    QStringList lines{kTestWindow};
    for (int i = 0; i < 400; ++i) lines << QStringLiteral("butnspec=b,,B,green,arial,9,0,100,0,0,100,,,");
    ASSERT_TRUE(Open(lines));
    EXPECT_EQ(screen.Count(Kind::Button), 399);
    EXPECT_EQ(screen.objects().CreateFromSpecLine(QStringLiteral("butnspec="), lines.last()), 0);
}

TEST_F(ScreenTest, GetSpecGivesTheLineAsWrittenAndMorphReapplies) {
    const QString button =
        QStringLiteral("butnspec=ok,Save it,Save,green,arial,10,-1,400,120,600,1200,msgbox=a=====b,,0");
    const QString label =
        QStringLiteral("lblspec=l,Caption,trans,arial,9,0,black,0,0,300,100,100,1000,,tip,");
    ASSERT_TRUE(Open({kTestWindow, button, label, label, label}));
    // "getspec=" puts the object's line in mem0. The "=====" run in the button's msgbox command
    // comes back as a single '=', while the label's line returns unchanged.
    runtime.RunCommand(QStringLiteral("getspec=1;butn"));
    EXPECT_EQ(runtime.state().Mem(0),
              QStringLiteral("butnspec=ok,Save it,Save,green,arial,10,-1,400,120,600,1200,msgbox=a=b,,0"));
    runtime.RunCommand(QStringLiteral("getspec=2;labl"));
    EXPECT_EQ(runtime.state().Mem(0), label);
    runtime.RunCommand(QStringLiteral("getspec=9;labl"));  // no such label: mem0 stays
    EXPECT_EQ(runtime.state().Mem(0), label);

    runtime.state().Mem(0) = QStringLiteral("lblspec=m,Changed,red,arial,9,0,black,0,0,300,100,900,1000,,,");
    // "morph=3;labl" reapplies mem0's line to label 3 only. It also updates the stored spec at
    // zero-based index 2, which is label 3.
    runtime.RunCommand(QStringLiteral("morph=3;labl"));
    EXPECT_EQ(static_cast<QLabel*>(Object(Kind::Label, 3))->text(), QStringLiteral("Changed"));
    EXPECT_EQ(static_cast<QLabel*>(Object(Kind::Label, 1))->text(), QStringLiteral("Caption"));
    EXPECT_EQ(screen.spec().Objects(ObjectKind::Label).at(2).at(1), QStringLiteral("Changed"));
    // A line without the kind's key changes nothing.
    runtime.state().Mem(0) = QStringLiteral("butnspec=x,,Other");
    runtime.RunCommand(QStringLiteral("morph=3;labl"));
    EXPECT_EQ(static_cast<QLabel*>(Object(Kind::Label, 3))->text(), QStringLiteral("Changed"));
}

TEST_F(ScreenTest, FieldTablesSetTheirProperties) {
    ASSERT_TRUE(Open({kTestWindow,
                      QStringLiteral("lblspec=a,trans in caption,Trans,arial,9,0,black,0,0,300,100,100,1000"),
                      QStringLiteral("lblspec=b,trans in caption,red,arial,9,0,black,0,0,300,100,500,1000"),
                      QStringLiteral("txtspec=t,,white,black,arial,9,,,,900,100,900,3000,5,0"),
                      QStringLiteral("txtspec=u,,white,black,arial,9,,,,900,100,1900,3000,0,-1,,,,,,,fixed"),
                      QStringLiteral("passspec=,,white,black,arial,9,,300,100,3000,2000,**,,,")}));
    // A colour field of "Trans" in any letter case leaves the label without a filled background.
    // The word "trans" inside the caption has no effect. Label 2's "red" fills with 255,0,0.
    EXPECT_FALSE(Object(Kind::Label, 1)->autoFillBackground());
    EXPECT_TRUE(Object(Kind::Label, 2)->autoFillBackground());
    EXPECT_EQ(Object(Kind::Label, 2)->palette().color(QPalette::Window), QColor(255, 0, 0));

    auto* limited = static_cast<QPlainTextEdit*>(Object(Kind::Text, 1));
    limited->setFocus();
    // Field 14 set to 5 limits the box to five characters, so "abcdefgh" becomes "abcde".
    QTest::keyClicks(limited, QStringLiteral("abcdefgh"));
    EXPECT_EQ(limited->toPlainText(), QStringLiteral("abcde"));
    // Field 15 set to -1 makes the box read-only, and field 22 gives its text.
    auto* locked = static_cast<QPlainTextEdit*>(Object(Kind::Text, 2));
    EXPECT_TRUE(locked->isReadOnly());
    EXPECT_EQ(locked->toPlainText(), QStringLiteral("fixed"));

    auto* password = static_cast<QLineEdit*>(Object(Kind::Password, 1));
    // This is read after "**" was applied, so "**" left the style's default mask.
    const int defaultMask =
        password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password);
    // The field " * " is trimmed to a single '*', which becomes the mask. The EXPECT_NE makes sure
    // this change is really visible.
    screen.objects().ApplySpecLine(Kind::Password, 1,
                         QStringLiteral("passspec=,,white,black,arial,9,,300,100,3000,2000, * ,,,"));
    EXPECT_NE(defaultMask, int('*'));
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
              int('*'));
}

// The button's right edge is 9000 + 1000 = 10000 twips. The inner picture grows to 16000, which is
// that edge plus the window's 6000 width, while its height stays the window's 4000.
TEST_F(ScreenTest, InnerPictureGrowsByTheRightEdge) {
    ASSERT_TRUE(Open({QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,"),
                      QStringLiteral("butnspec=b,,B,green,arial,9,0,300,9000,100,1000,,,"),
                      QStringLiteral("scrollon=")}));
    EXPECT_EQ(screen.InnerPicture()->width(), ToPixels(16000));
    EXPECT_EQ(screen.InnerPicture()->height(), ToPixels(4000));
}

// Only direct child bars of the outer picture are counted. The narrow content needs no horizontal
// bar, but one vertical bar is shown.
TEST_F(ScreenTest, ScrollingShowsTheHorizontalBarOnlyWhenTheInnerPictureIsWider) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("butnspec=b,,B,green,arial,9,0,300,100,100,1000,,,"),
                      QStringLiteral("scrollon=")}));
    const QList<QScrollBar*> bars =
        screen.OuterPicture()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
    int horizontal = 0, vertical = 0;
    for (const QScrollBar* bar : bars) {
        if (!bar->isVisible()) continue;
        (bar->orientation() == Qt::Horizontal ? horizontal : vertical)++;
    }
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 1);
}

TEST_F(ScreenTest, TransparencyOutsideTheRangeIsOpaque) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("prespec=note=x")}));
    // 0 and 300 both give an opacity of 1.0, while 128 gives 128/255, about 0.50.
    for (const auto& [value, opacity] : {std::pair{0, 1.0}, {300, 1.0}, {128, 128 / 255.0}}) {
        screen.SetTransparency(value);
        EXPECT_NEAR(screen.Window()->windowOpacity(), opacity, 0.01) << value;
    }
}

// Each case gets its own platform, runtime and screen, so one bad file cannot affect the next. The
// cases cover unreadable bytes, a 100000-character line, unbalanced quotes, and negative sizes
// with an unknown key. No result is asserted; each file only has to open without crashing.
TEST_F(ScreenTest, BadProcessFilesOpenWhatTheyCan) {
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(char((i * 7919) % 256));
    const QString longLine = QStringLiteral("butnspec=") + QString(100000, QLatin1Char('x'));
    const QStringList cases[] = {
        {QString::fromLatin1(garbage)},
        {kTestWindow, longLine},
        {QStringLiteral("winspec=\"a,b\",red,,,,\"300,0,0,\",\"\"\""), QStringLiteral("txtspec=")},
        {QStringLiteral("unknown=1"), QStringLiteral("butnspec=,,,,,,,-400,-5,-5,-400,,,9")},
    };
    for (const QStringList& lines : cases) {
        ScriptedPlatform platform;
        Runtime other(platform);
        ScreenGen screen(other);
        other.SetProgramFolder(folder.path());
        QFile file(folder.filePath(QStringLiteral("bad.prc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QStringLiteral("\r\n")).toLatin1());
        file.close();
        screen.ScreenFileOpen(file.fileName());
    }
    // Empty, missing: not screens; the program is told to end.
    EXPECT_FALSE(Open({QString()}));
    EXPECT_FALSE(screen.ScreenFileOpen(folder.filePath(QStringLiteral("missing.prc"))));
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(ScreenTest, DateOnShowsTheDateAndTimeOfTheClock) {
    ASSERT_TRUE(Open({QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,"),
                      QStringLiteral("dateon="), QStringLiteral("prespec=note=x")}));
    screen.ClockTick();
    QStringList shown;
    // The date and the time must each be the whole text of one visible label.
    for (const QLabel* label : screen.OuterPicture()->findChildren<QLabel*>()) {
        if (label->isVisible()) shown << label->text();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Dec 13, 2026"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("02:30:25 PM"))) << shown.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

// Every input the reader's fuzzer kept opens as a screen, or ends as not a screen, without a crash.
TEST(ScreenCorpus, FuzzerInputsOpenWithoutCrashing) {
    // Each corpus file gets a fresh runtime and screen. The screen is destroyed before the runtime
    // at the end of each loop, so the runtime's pointer to it is cleared first.
    const QDir corpus(QStringLiteral(KOV_TEST_FIXTURES "/../fuzz/corpus/process_reader"));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir folder;
    for (const QFileInfo& file : files) {
        ScriptedPlatform platform;
        Runtime runtime(platform);
        runtime.SetProgramFolder(folder.path());
        ScreenGen screen(runtime);
        runtime.SetScreen(&screen);
        RegisterScreenCommands(runtime.dispatcher(), screen);
        screen.ScreenFileOpen(file.absoluteFilePath());
        runtime.SetScreen(nullptr);
    }
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(ScreenTest, PosOnPlacesTheWindowAtTheMouse) {
    QCursor::setPos(300, 200);
    // The test is skipped where the cursor cannot be moved, since the expected position depends on
    // it.
    if (QCursor::pos() != QPoint(300, 200)) GTEST_SKIP() << "this platform cannot place the mouse";
    ASSERT_TRUE(Open({QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,"),
                      QStringLiteral("poson="), QStringLiteral("prespec=note=x")}));
    // The window opens at 4 pixels left of the mouse and 6 pixels below it.
    EXPECT_EQ(screen.Window()->pos(), QPoint(296, 206));
}

TEST_F(ScreenTest, ReportBadSpecShowsATimedMessage) {
    QStringList shown;
    runtime.dispatcher().RegisterFamily(Family::MessageMenu,
                                        [&](Runtime&, const Command& c) { shown << c.text; });
    screen.ReportBadSpec(QStringLiteral("tree"), QStringLiteral("treespec=x"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(),
              QStringLiteral("zmsgbox=There is a problem with the tree specification below:\r\n"
                             "treespec=x\r\nThe object may not perform properly. Notify QVR with the "
                             "specification above.;1;tree;4.8;2000;2000;|"));
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(ScreenTest, EveryResizeSetsTheScrollBarsAgain) {
    ASSERT_TRUE(Open({QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,"),
                      QStringLiteral("scrollon="), QStringLiteral("prespec=note=x")}));
    auto verticalBar = [this] {
        for (QScrollBar* bar : screen.OuterPicture()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (bar->orientation() == Qt::Vertical) return bar;
        return static_cast<QScrollBar*>(nullptr);
    };
    ASSERT_NE(verticalBar(), nullptr);
    for (const int width : {500, 300}) {
        screen.Window()->setFixedSize(width, 250);
        // At each width, the vertical bar sits 300 twips left of the window's right edge. Checking
        // two widths shows that every resize places it again.
        EXPECT_EQ(verticalBar()->x(), ToPixels(screen::ToTwips(width) - 300)) << width;
    }
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(ScreenTest, AWindowFarBeyondTheDisplayIsKeptWithinTwiceItsSize) {
    ASSERT_TRUE(Open({QStringLiteral("winspec=,white,black,arial,9,0,999999999,0,0,999999999,"),
                      QStringLiteral("prespec=note=x")}));
    const QSize display = QGuiApplication::primaryScreen()->geometry().size();
    // A window of 999999999 twips is limited to twice the display's size, or 2048 pixels if that
    // is larger.
    EXPECT_LE(screen.Window()->width(), std::max(2 * display.width(), 2048));
    EXPECT_LE(screen.Window()->height(), std::max(2 * display.height(), 2048));
}

}  // namespace
}  // namespace kov::test

namespace kov::test {
namespace {

TEST_F(ScreenTest, SaveScreenWritesTheRecordsTheScreenHolds) {
    ASSERT_TRUE(Open({QStringLiteral("winspec=,white,black,arial,9,0,4000,0,0,6000,"),
                      QStringLiteral("butnspec=b,tip,Go,green,arial,9,0,300,100,100,600,note=go,,"),
                      QStringLiteral("prespec=lblspec=l,Made by the pre-list,trans")}));
    const QString saved = folder.filePath(QStringLiteral("saved.prc"));
    // The scripted platform answers the save dialog with this path, which also ends up in mem0.
    platform.Answer(saved);
    runtime.RunCommand(QStringLiteral("savescreen="));
    EXPECT_EQ(runtime.state().Mem(0), saved);
    const ScreenFileReading reading = ReadScreenFile(saved);
    ASSERT_EQ(reading.status, ScreenFileStatus::Screen);
    EXPECT_EQ(reading.spec.Objects(ObjectKind::Button), screen.spec().Objects(ObjectKind::Button));
    // The label made by the pre-list is saved too, so the file holds exactly one label.
    ASSERT_EQ(reading.spec.Objects(ObjectKind::Label).size(), 1);
    EXPECT_EQ(reading.spec.Objects(ObjectKind::Label).first().at(1), QStringLiteral("Made by the pre-list"));
    // A cancelled dialog writes nothing.
    platform.Answer(QString());
    QFile::remove(saved);
    runtime.RunCommand(QStringLiteral("saveprocess="));
    EXPECT_FALSE(QFile::exists(saved));
}

}  // namespace
}  // namespace kov::test
