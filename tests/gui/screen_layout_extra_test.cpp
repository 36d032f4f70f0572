// The frame strip, the control box's hover labels, the window icon's record and the run mode a
// screen opens in.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "tests/gui/ScreenFixture.h"

namespace kov::test {
namespace {

using Kind = ObjectKind;

const QString kButton = QStringLiteral("butnspec=,tip,One,green,arial,9,0,400,100,100,1200,note=left,,");

QLabel* BoxLabel(ScreenGen& screen, const QString& tip) {
    for (QLabel* label : screen.OuterPicture()->findChildren<QLabel*>())
        if (label->toolTip() == tip) return label;
    return nullptr;
}

TEST_F(ScreenTest, FrameStripShowsOnlyWithAFrameLine) {
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("frmspec=1,2,3,4,5,6,7,8,9,10,11"), kButton}));
    ASSERT_NE(screen.FrameBox(), nullptr);
    EXPECT_FALSE(screen.FrameBox()->isHidden());
    // Its fields are kept for the writer, not applied.
    EXPECT_EQ(screen.spec().frame.fields.at(10), QStringLiteral("11"));
    // A process without one hides the strip again.
    ASSERT_TRUE(Open({kTestWindow, kButton}, QStringLiteral("other.prc")));
    EXPECT_TRUE(screen.FrameBox()->isHidden());
}

TEST_F(ScreenTest, ControlBoxLabelsWriteTheKindLabel) {
    ASSERT_TRUE(Open({kTestWindow, kButton}));
    for (const QString& text : {QStringLiteral("Exit From Menu "), QStringLiteral("Click to save screen ")}) {
        QLabel* label = BoxLabel(screen, text);
        ASSERT_NE(label, nullptr) << text.toStdString();
        screen.router().SetKindLabel(QString());
        SendMove(label);
        EXPECT_EQ(screen.router().kindLabel(), text);
    }
}

TEST_F(ScreenTest, WindowIconNameIsStoredBackAndSaved) {
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("logo.png"))));
    struct Case {
        QString field;
        QString stored;
    };
    const Case cases[] = {
        {QStringLiteral(" ButBlue"), QStringLiteral("butblue")},       // built-in icon: lower case
        {QStringLiteral(" logo.png"), QStringLiteral("logo.png")},     // a file beside the program
        {QStringLiteral("NoSuchIcon"), QStringLiteral("NoSuchIcon")},  // neither: left alone
    };
    int run = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(Open({kTestWindow + c.field, kButton}, QStringLiteral("p%1.prc").arg(++run)));
        EXPECT_EQ(screen.spec().window.fields.at(10), c.stored) << c.field.toStdString();
    }
    // The save writes the stored name.
    ASSERT_TRUE(Open({kTestWindow + QStringLiteral(" ButBlue"), kButton}));
    const QString saved = folder.filePath(QStringLiteral("saved.prc"));
    platform.Answer(saved);
    screen.ScreenSave();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral(",6000,butblue\r\n")));
}

TEST_F(ScreenTest, OpenedScreenIsInRunMode) {
    ASSERT_TRUE(Open({kTestWindow, kButton}));
    EXPECT_FALSE(screen.router().designMode());
    EXPECT_FALSE(screen.router().commandLock());
    // Even when the designer was left on, the next screen opens in run mode.
    screen.router().SetDesignMode(true);
    ASSERT_TRUE(Open({kTestWindow, kButton}, QStringLiteral("again.prc")));
    EXPECT_FALSE(screen.router().designMode());
    EXPECT_FALSE(screen.router().commandLock());
    QTest::mouseClick(Object(Kind::Button, 1), Qt::LeftButton);
    EXPECT_EQ(notes, QStringList({QStringLiteral("left")}));
}

}  // namespace
}  // namespace kov::test
