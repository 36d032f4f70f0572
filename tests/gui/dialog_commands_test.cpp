// The dialog family on a screen: every diag…= word reaches its dialog; diagimg= and diagpic= load
// the chosen picture. The filter conversion of the Qt dialogs.
#include <QImage>
#include <QLabel>

#include "screen/kinds/DrawingSurface.h"
#include "tests/gui/ScreenFixture.h"
#include "ui/QtPlatform.h"

namespace kov::test {
namespace {

class DialogScreenTest : public ScreenTest {
protected:
    // The platform calls since the last look, event processing left out.
    QStringList TakeCalls() {
        QStringList out;
        for (const QString& call : platform.calls)
            if (call != QLatin1String("ProcessEvents")) out << call;
        platform.calls.clear();
        return out;
    }
};

// Every word with every dialog cancelled: which platform call it makes, and nothing more (no
// machine action, no file loaded).
TEST_F(DialogScreenTest, EveryDiagWordReachesItsDialog) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton}));
    QFile icon(folder.filePath(QStringLiteral("app.ico")));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();
    const std::pair<const char*, const char*> cases[] = {
        {"diagcolor=", "ColorDialog|0"},
        {"diagfont=", "FontDialog|"},
        {"diagopen=", "OpenFileDialog|Open|All files|*.*|"},
        {"diagsave=", "SaveFileDialog|Save As|All files|*.*|"},
        {"diagprinters=", "PrinterDialog"},
        {"diagos=", "MessageBox|About|"},
        {"diagosabout=", "MessageBox|About|"},
        {"diagfind=", nullptr},
        {"diagsearch=", "OpenFileDialog|Open|Executables *.exe|*.exe;*.msi;*.cmd;*.bat|"},
        {"diagformat=", nullptr},
        {"diagicon=", "IconDialog|"},
        {"diagprops=", "ShowItemProperties|"},
        {"diagboot=", "MessageBox|Restart|"},
        {"diagrun=", "InputBox|Run|"},
        {"diagshut=", "MessageBox|Shut Down|"},
        {"diagpic=", "OpenFileDialog|Open|Graphics Files|*.jpg;*.gif;*.bmp;*.wmf;*.png;*.tif|"},
        {"diagimg=", "OpenFileDialog|Open|Graphics Files|*.jpg;*.gif;*.bmp;*.wmf;*.png;*.tif|"},
        {"diagnose=", nullptr},  // other "diag" words do nothing
    };
    platform.fileManagerAnswers = true;
    for (const auto& [word, call] : cases) {
        runtime.state().Var(Variable::Prompt) = QStringLiteral("app.ico");
        runtime.state().Mem(0) = QStringLiteral("app.ico");
        if (QLatin1String(word) == QLatin1String("diagopen=") || QLatin1String(word) == QLatin1String("diagsave="))
            runtime.state().Var(Variable::Prompt).clear();
        TakeCalls();
        runtime.RunCommandList(QLatin1String(word) + QStringLiteral("ignored argument"));
        const QStringList calls = TakeCalls();
        if (!call) {
            EXPECT_TRUE(calls.isEmpty()) << word << ": " << calls.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        ASSERT_EQ(calls.size(), 1) << word << ": " << calls.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(calls[0].startsWith(QLatin1String(call))) << word << ": " << calls[0].toStdString();
    }
    EXPECT_EQ(runtime.state().currentPicture, 1);
}

// diagimg=: the current image button shows the chosen file and keeps it in field 9; after a cancel
// the name chosen before stays.
TEST_F(DialogScreenTest, ImageButtonTakesTheChosenPicture) {
    const QString png = folder.filePath(QStringLiteral("sky.png"));
    QImage sky(8, 8, QImage::Format_RGB32);
    sky.fill(Qt::blue);
    ASSERT_TRUE(sky.save(png));
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("imgspec=,tip,400,100,100,400,,,,,"),
                      QStringLiteral("imgspec=,tip,400,600,100,400,,,,,")}));
    ASSERT_EQ(screen.currentImage, 2);
    auto* image = static_cast<QLabel*>(Object(ObjectKind::Image, 2));
    ASSERT_NE(image, nullptr);
    platform.Answer(png);
    runtime.RunCommandList(QStringLiteral("diagimg="));
    EXPECT_EQ(runtime.state().Var(Variable::Prompt), png);
    EXPECT_EQ(screen.Record(ObjectKind::Image, 2)->value(8), png);
    EXPECT_EQ(screen.Record(ObjectKind::Image, 1)->value(8), QString());
    EXPECT_FALSE(image->pixmap().isNull());

    platform.Answer(QStringLiteral(""));
    runtime.RunCommandList(QStringLiteral("diagimg="));
    EXPECT_EQ(screen.Record(ObjectKind::Image, 2)->value(8), png);
    EXPECT_FALSE(image->pixmap().isNull());
}

// A cancelled picture dialog keeps the picture of picture 1 and of the image button, whether a name
// was chosen in an earlier dialog or none was; [prompt] still takes the name the dialog state holds.
TEST_F(DialogScreenTest, ACancelledPictureDialogKeepsThePicture) {
    QImage sky(8, 8, QImage::Format_RGB32);
    sky.fill(Qt::blue);
    ASSERT_TRUE(sky.save(folder.filePath(QStringLiteral("sky.png"))));
    QFile text(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    ASSERT_TRUE(Open({kTestWindow, QStringLiteral("picspec=,green,,,,,,,600,150,150,900,sky.png,,,,"),
                      QStringLiteral("imgspec=,tip,400,100,100,400,,,sky.png,,")}));
    auto* picture = dynamic_cast<screen::DrawingSurface*>(Object(ObjectKind::Picture, 1));
    auto* image = static_cast<QLabel*>(Object(ObjectKind::Image, 1));
    ASSERT_TRUE(picture && image);
    ASSERT_FALSE(picture->picture().isNull());
    ASSERT_FALSE(image->pixmap().isNull());

    // No name chosen yet, then a text file chosen by an open dialog: neither reaches the pictures.
    for (const QString& before : {QString(), QStringLiteral("notes.txt")}) {
        SCOPED_TRACE(before.toStdString());
        if (!before.isEmpty()) {
            platform.Answer(folder.filePath(before));
            runtime.RunCommandList(QStringLiteral("diagopen="));
        }
        for (const char* word : {"diagpic=", "diagimg="}) {
            platform.Answer(QString());  // cancel
            runtime.RunCommandList(QLatin1String(word));
            EXPECT_EQ(runtime.state().Var(Variable::Prompt), before.isEmpty() ? QString() : folder.filePath(before))
                << word;
        }
        EXPECT_FALSE(picture->picture().isNull());
        EXPECT_EQ(screen.Record(ObjectKind::Picture, 1)->value(12), QStringLiteral("sky.png"));
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_EQ(screen.Record(ObjectKind::Image, 1)->value(8), QStringLiteral("sky.png"));
    }
}

TEST(QtFilter, WrittenFiltersBecomeQtFilters) {
    QStringList hundred;
    for (int i = 0; i < 100; ++i) hundred << QStringLiteral("*.e%1").arg(i);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Text files|*.txt;*.xml|All files|*.*"), QStringLiteral("Text files (*.txt *.xml);;All files (*)")},
        {QStringLiteral("CSV (comma separated) files|*.csv|All files|*.*|"),
         QStringLiteral("CSV (comma separated) files (*.csv);;All files (*)")},
        {QStringLiteral("Graphic files|*.bmp;*.jpg;;*.wmf;|All files|*.*"),
         QStringLiteral("Graphic files (*.bmp *.jpg *.wmf);;All files (*)")},
        {QStringLiteral("Executables *.exe|*.exe;*.msi"), QStringLiteral("Executables *.exe (*.exe *.msi)")},
        {QStringLiteral("|*.pop"), QStringLiteral("*.pop (*.pop)")},
        {QStringLiteral("|||"), QStringLiteral("All files (*)")},
        {QStringLiteral("abc"), QStringLiteral("All files (*)")},
        {QString(), QStringLiteral("All files (*)")},
        {QStringLiteral("Images (*.png *.jpg)"), QStringLiteral("Images (*.png *.jpg)")},
        {QStringLiteral("Many|") + hundred.join(QLatin1Char(';')),
         QStringLiteral("Many (") + hundred.join(QLatin1Char(' ')) + QLatin1Char(')')},
    };
    for (const auto& [written, qt] : cases) EXPECT_EQ(QtPlatform::QtFilter(written), qt) << written.toStdString();
}

// An icon file that holds no image is an error of the dialog call, raised before any window shows.
TEST(QtIconDialog, AFileWithoutImagesIsAnError) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.ico"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an icon");
    file.close();
    QtPlatform platform;
    try {
        platform.IconDialog(path);
        ADD_FAILURE() << "no error raised";
    } catch (const DialogError& error) {
        EXPECT_EQ(error.number, 481);
    }
}

}  // namespace
}  // namespace kov::test
