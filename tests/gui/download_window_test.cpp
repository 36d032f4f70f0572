/*
 * Tests the download program in two parts: the command-line splitter, fed a table of lines and
 * checked for the URL and file it yields or for no request, and the window, built fresh for each
 * test over a scripted platform. Window tests click buttons and read boxes, labels and the status
 * text by object name, and read the platform's recorded calls to see which message boxes appeared.
 * The fixture makes a temporary folder the current one before building the window, so an empty
 * folder at the end shows that no file was written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "apps/download/CommandLine.h"
#include "apps/download/DownloadWindow.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

// The rows fix the order of separators: a blank splits first, so "a.zip , out.zip" leaves ",
// out.zip" as the file; a comma splits only when there is no blank, and a semicolon only when
// there is neither, so "a.zip;x,out.zip" splits at the comma. Outer blanks are dropped, and blanks
// after the first stay in the file name. A line with no separator, or with an empty side, gives no
// request.
TEST(DownloadCommandLine, SplitsAtABlankElseACommaElseASemicolon) {
    const struct {
        const char* line;
        // A row whose url is null expects no request, and its file field is never read.
        const char* url;  // nullptr: the window opens
        const char* file;
    } cases[] = {
        {"http://h/a.zip out.zip", "http://h/a.zip", "out.zip"},
        {"  http://h/a.zip   out.zip  ", "http://h/a.zip", "out.zip"},
        {"http://h/a.zip,out.zip", "http://h/a.zip", "out.zip"},
        {"http://h/a.zip;out.zip", "http://h/a.zip", "out.zip"},
        {"http://h/a.zip , out.zip", "http://h/a.zip", ", out.zip"},  // the blank wins
        {"http://h/a,b.zip out;1.zip", "http://h/a,b.zip", "out;1.zip"},
        {"http://h/a.zip;x,out.zip", "http://h/a.zip;x", "out.zip"},
        {"http://h/a.zip out file.zip", "http://h/a.zip", "out file.zip"},
        {"http://h/a.zip", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"http://h/a.zip,", nullptr, nullptr},
        {";out.zip", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Puts the input line into every failure message from this pass, so a failing row can be
        // identified.
        SCOPED_TRACE(c.line);
        const auto request = download::SplitCommandLine(QLatin1String(c.line));
        // ASSERT ends the whole test on a mismatch, so the dereferences below run only when
        // presence matched.
        ASSERT_EQ(request.has_value(), c.url != nullptr);
        if (!request) continue;
        EXPECT_EQ(request->url, QLatin1String(c.url));
        EXPECT_EQ(request->file, QLatin1String(c.file));
    }
}

// Members are destroyed in reverse order of declaration, so the window goes first, then the
// folder, then the platform.
class DownloadWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        saved = QDir::currentPath();
        // Switched before the window is made, so file names the window resolves relative to the
        // current folder land inside the temporary one.
        QDir::setCurrent(folder.path());
        window = std::make_unique<DownloadWindow>(platform);
        window->show();
        // The clicks below need a window that is actually shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // TearDown runs before the members are destroyed, so the old current folder is restored before
    // the temporary one is removed.
    void TearDown() override { QDir::setCurrent(saved); }

    // Lookups are by object name; the tests dereference the result directly, so a renamed widget
    // crashes the test rather than failing it.
    QLineEdit* Box(const char* name) const { return window->findChild<QLineEdit*>(QLatin1String(name)); }
    QToolButton* Button(const char* name) const { return window->findChild<QToolButton*>(QLatin1String(name)); }
    QLabel* Status() const { return window->findChild<QLabel*>(QStringLiteral("lblDown")); }

    ScriptedPlatform platform;
    QTemporaryDir folder;
    QString saved;
    std::unique_ptr<DownloadWindow> window;
};

TEST_F(DownloadWindowTest, OpensWithItsTextsAndTips) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("DownLoader"));
    EXPECT_EQ(window->objectName(), QStringLiteral("frmDownLoad"));
    EXPECT_EQ(Box("txtFile")->text(), QStringLiteral("mydownload.zip"));
    EXPECT_FALSE(Box("txtURL")->text().isEmpty());
    EXPECT_EQ(Status()->text(), QStringLiteral("Enter the URL for the file you want to download  in the URL box. "
                                               "Put the file name you want to save in the File box."));
    EXPECT_EQ(Box("txtURL")->toolTip(), QStringLiteral("Enter the URL for the file you want to download here. "));
    EXPECT_EQ(Box("txtFile")->toolTip(), QStringLiteral("Enter the file name you want to save here."));
    EXPECT_EQ(Button("imgRun")->toolTip(), QStringLiteral("Click here to run the download."));
    EXPECT_EQ(Button("imgHelp")->toolTip(), QStringLiteral("Click here to see quick help."));
    // The label object names contain a parenthesised index, and index 1 holds "URL" while index 0
    // holds "File".
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("URL"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label1(0)"))->text(), QStringLiteral("File"));
}

// The run button with an empty box does nothing: no box, no text, no file.
TEST_F(DownloadWindowTest, RunWithAnEmptyBoxDoesNothing) {
    // Each pass leaves exactly one box empty; the status text from before the first pass must
    // survive both passes.
    const QString before = Status()->text();
    for (const auto& [url, file] : {std::pair{"http://127.0.0.1:9/x", ""}, std::pair{"", "x.bin"}}) {
        window->SetRequest(QLatin1String(url), QLatin1String(file));
        QTest::mouseClick(Button("imgRun"), Qt::LeftButton);
        // An empty call list means no message box and no other platform call of any kind.
        EXPECT_EQ(platform.calls, QStringList());
        EXPECT_EQ(Status()->text(), before);
        EXPECT_FALSE(window->Busy());
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(DownloadWindowTest, HelpShowsOneBoxOfLines) {
    QTest::mouseClick(Button("imgHelp"), Qt::LeftButton);
    // Exactly one message box, whatever the number of help lines.
    ASSERT_EQ(platform.CallsTo(QStringLiteral("MessageBox|")).size(), 1);
    const QStringList lines = DownloadWindow::HelpText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("Quick Help"));
    EXPECT_EQ(lines[11], QStringLiteral("Syntax: FileIn [, ;] FileOut"));
    EXPECT_EQ(lines[15], QStringLiteral("    or comma , or semi-colon ;"));
    EXPECT_EQ(lines[17], QStringLiteral("Sample Command Line:"));
    EXPECT_TRUE(lines[18].startsWith(QLatin1String("    download.exe http"))) << lines[18].toStdString();
    EXPECT_TRUE(platform.calls.first().contains(lines[9]));
}

// A refused address fails at once with the failure texts, the outcome box and no file.
TEST_F(DownloadWindowTest, ARefusedAddressEndsInTheErrorBox) {
    // The file scheme is rejected before any transfer starts.
    window->SetRequest(QStringLiteral("file:///etc/hostname"), QStringLiteral("copy.txt"));
    QTest::mouseClick(Button("imgRun"), Qt::LeftButton);
    // Calls are recorded as texts joined with '|'; the expected one holds the window title and the
    // failure message, followed by "ok" and "error".
    EXPECT_EQ(platform.CallsTo(QStringLiteral("MessageBox|")),
              QStringList{QStringLiteral("MessageBox|DownLoader|Error while downloading|ok|error")});
    EXPECT_TRUE(Status()->text().contains(QLatin1String("only http and https"))) << Status()->text().toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
}  // namespace kov::test
