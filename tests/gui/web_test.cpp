// Web objects on a real browser, offscreen, against a small HTTP server on 127.0.0.1 that this test
// starts. A program of its own: the browser engine wants its environment set before it starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "core/runtime/CommandVocabulary.h"
#include "screen/Units.h"
#include "screen/kinds/Web.h"
#include "tests/gui/ScreenFixture.h"
#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

// Pages by path; any other path is not found, and "hang" is answered never.
const QHash<QByteArray, QByteArray> kPages = {
    {"/a.htm", "<html><head><title>Page A</title></head><body>A</body></html>"},
    {"/b.htm", "<html><head><title>Page B</title></head><body>B</body></html>"},
};

// Serves kPages and counts the requests per path. It closes itself after two minutes, so that a test
// that hangs leaves no server behind.
class PageServer : public QObject {
public:
    // Port 0 lets the system pick a free port, and Url reads the chosen port back. The timer
    // closes only the listening server, not sockets that are already open.
    PageServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
        QTimer::singleShot(120000, &server_, &QTcpServer::close);
    }
    // The path is given without its leading slash, because the format adds one.
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }
    // Requests seen, keyed by the path exactly as sent, such as "/b.htm".
    QHash<QByteArray, int> hits;

private:
    // Takes every connection waiting. Each socket is answered on readyRead and deleted once the
    // other side disconnects.
    void Accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }
    // Headers can arrive in pieces, so the request is gathered in a socket property until the
    // blank line that ends the headers. The path is the second word of the request line, "/a.htm"
    // in "GET /a.htm HTTP/1.1". "/hang" is counted but never answered, so tests can see that it
    // arrived.
    void Serve(QTcpSocket* socket) {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray path = request.split(' ').value(1);
        ++hits[path];
        if (path == "/hang") return;
        const auto page = kPages.constFind(path);
        const QByteArray body = page != kPages.constEnd() ? *page : QByteArray("not here");
        // HTTP/1.0 with a Content-Length and "Connection: close". The socket is closed from this
        // side once the body is written.
        socket->write((page != kPages.constEnd() ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n") +
                      QByteArray("Content-Type: text/html\r\nConnection: close\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer server_;
};

// Runs events until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
    // Checks the condition first, then runs events for up to 20 ms a round. Returns false once the
    // default 20 seconds, or the given time, have passed.
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets events run for a while, for checks that something does not happen.
void Settle(int milliseconds) {
    // The condition never holds, so events run for the whole time and the false result is ignored.
    WaitFor([] { return false; }, milliseconds);
}

// Reads this process's memory map, a Linux file, to see whether the browser engine's library has
// been loaded.
bool WebEngineMapped() {
    return ReadFileBytes(QStringLiteral("/proc/self/maps")).contains("libQt6WebEngine");
}

// Builds a webspec line. The tests pass a page address, a local file name or a plain name as its
// first field, so WebLine(server.Url("a.htm")) opens Page A.
QString WebLine(const QString& name, const QString& place = QStringLiteral("3000,100,100,5000")) {
    return QStringLiteral("webspec=%1,white,%2,,,tahoma,9,0,url,,,,9,0,title,,,8,0,,,,0").arg(name, place);
}

class WebTest : public ScreenTest {
protected:
    // Points the screen at the build's binary folder for the web module before any test opens a
    // screen.
    WebTest() { screen::SetWebModuleFolder(QStringLiteral(KOV_BIN_DIR)); }

    QWidget* Panel(int n = 1) { return Object(ObjectKind::Web, n); }
    template <class T>
    T* Part(const char* name, int n = 1) {
        // Finds a part of the nth web object by its object name. Returns nullptr when that object
        // or part does not exist.
        return Panel(n) ? Panel(n)->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Title and Address dereference the part without checking. Call them only on a web object that
    // has a title label and an address box.
    QString Title(int n = 1) { return Part<QLabel>("lblWebTit", n)->text(); }
    QString Address(int n = 1) { return Part<QLineEdit>("txtWebUrl", n)->text(); }
    bool TitleBecomes(const QString& title, int n = 1) {
        return WaitFor([&] { return Title(n) == title; });
    }
    // Runs a command list through the runtime as a program would.
    void Run(const QString& commands) { runtime.RunCommandList(commands); }
    // Sends the press and the release straight to the widget at (5, 5). Both are handled before
    // this returns. The release carries no buttons, since the button is up again.
    void Release(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button, button,
                          modifiers);
        QCoreApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button,
                            Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(widget, &release);
    }
    // Height, left, top and width, in pixels.
    static QList<int> Place(const QWidget* widget) {
        return {widget->height(), widget->x(), widget->y(), widget->width()};
    }
    // Converts each twip value with the screen's own ToPixels, so expected places are rounded the
    // way the screen rounds them.
    static QList<int> Pixels(const QList<int>& twips) {
        QList<int> pixels;
        for (const int value : twips) pixels << screen::ToPixels(value);
        return pixels;
    }

    // Each test gets its own server on a new port, and hit counts start at zero.
    PageServer server;
};

TEST_F(WebTest, OnlyAScreenWithAWebObjectLoadsTheBrowserEngine) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kTestButton}));
    EXPECT_FALSE(WebEngineMapped());
    // Web commands run with no web object on the screen.
    Run(QStringLiteral("webctrl=1;goto|webon=1"));  // web commands without a web object load nothing
    EXPECT_FALSE(WebEngineMapped());
    Run(WebLine(QStringLiteral("w")));
    EXPECT_TRUE(WebEngineMapped());
    // One web object exists, and it is both the current one and number 1.
    EXPECT_EQ(runtime.Substitute(QStringLiteral("[webindex]/[webno]")), QStringLiteral("1/1"));
}

TEST_F(WebTest, PagesFollowTheCommandsAndTheBoxesFollowThePage) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, WebLine(server.Url(QStringLiteral("a.htm")))}));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Page A")));
    EXPECT_EQ(Address(), server.Url(QStringLiteral("a.htm")));

    // webtext= without a number fills the current object's box.
    Run(QStringLiteral("webtext=;") + server.Url(QStringLiteral("b.htm")) + QStringLiteral("|webctrl=1;goto"));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Page B")));
    Run(QStringLiteral("webctrl=1;back"));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Page A")));
    EXPECT_EQ(Address(), server.Url(QStringLiteral("a.htm")));
    // With the number left out, the command acts on the current object.
    Run(QStringLiteral("webctrl=;fore"));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Page B")));
    // Reload is measured by the server's count for /b.htm, since the title does not change.
    const int before = server.hits.value("/b.htm");
    Run(QStringLiteral("webctrl=1;ref"));
    EXPECT_TRUE(WaitFor([&] { return server.hits.value("/b.htm") > before; }));

    // A local file by the file rule; a page that never answers leaves the screen answering.
    WriteFileBytes(folder.filePath(QStringLiteral("local.htm")), "<title>Local</title>");
    Run(QStringLiteral("webtext=1;local.htm|webctrl=1;goto"));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Local")));
    EXPECT_TRUE(Address().startsWith(QStringLiteral("file://")));
    Run(QStringLiteral("webtext=1;") + server.Url(QStringLiteral("hang")) + QStringLiteral("|webctrl=1;goto"));
    // Waits until the server holds the unanswered request. The next command must then still change
    // the address box while that page is loading.
    ASSERT_TRUE(WaitFor([&] { return server.hits.value("/hang") > 0; }));
    Run(QStringLiteral("webtext=1;still here"));
    EXPECT_EQ(Address(), QStringLiteral("still here"));
}

TEST_F(WebTest, OfflineRefusesTheServerButNotLocalFiles) {
    WriteFileBytes(folder.filePath(QStringLiteral("local.htm")), "<title>Local</title>");
    ASSERT_TRUE(Open({kTestWindow, kTestButton, WebLine(QStringLiteral("local.htm"))}));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Local")));
    // The line button starts as "OffLine". A click switches this object to offline mode, shown as
    // "1  Off" on 0xC0C000.
    QPushButton* line = Part<QPushButton>("cmdWebLine");
    EXPECT_EQ(line->text(), QStringLiteral("OffLine"));

    line->click();
    EXPECT_EQ(line->text(), QStringLiteral("1  Off"));
    EXPECT_EQ(line->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0x00));
    Run(QStringLiteral("webtext=1;") + server.Url(QStringLiteral("a.htm")) + QStringLiteral("|webctrl=1;goto"));
    // Gives the browser 1.5 seconds. No request may reach the server and Page A must not appear,
    // while a local file still loads below.
    Settle(1500);
    EXPECT_EQ(server.hits.value("/a.htm"), 0);
    EXPECT_NE(Title(), QStringLiteral("Page A"));
    Run(QStringLiteral("webtext=1;local.htm|webctrl=1;goto"));
    EXPECT_TRUE(TitleBecomes(QStringLiteral("Local")));

    // The line command flips the mode back, shown as "1  On" on 0x00C0C0. Server pages load again.
    Run(QStringLiteral("webctrl=1;line"));
    EXPECT_EQ(line->text(), QStringLiteral("1  On"));
    EXPECT_EQ(line->palette().color(QPalette::Button), QColor(0x00, 0xC0, 0xC0));
    Run(QStringLiteral("webtext=1;") + server.Url(QStringLiteral("a.htm")) + QStringLiteral("|webctrl=1;goto"));
    EXPECT_TRUE(TitleBecomes(QStringLiteral("Page A")));
}

// webedit=1;1 hides web object 1 until authoring is turned on. Text set in the box while authoring
// is off changes nothing.
TEST_F(WebTest, AuthoringPreviewsTheEditBoxThroughATemporaryPage) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, QStringLiteral("txtspec=t,,white,black,arial,9,0,0,0,600,100,4000,3000,,,,,,,,,,,"),
                      WebLine(QStringLiteral("w"))}));
    Run(QStringLiteral("webedit=1;1"));
    EXPECT_FALSE(Panel()->isVisibleTo(Panel()->parentWidget()));
    auto* box = static_cast<QPlainTextEdit*>(Object(ObjectKind::Text, 1));
    box->setPlainText(QStringLiteral("<title>Not yet</title>"));  // authoring is off
    Settle(300);
    EXPECT_FALSE(Panel()->isVisibleTo(Panel()->parentWidget()));

    // With authoring on, each change to the box shows the panel at once and loads the text as a
    // page. The page goes through webtemp.htm in the test folder, and that file is gone again
    // afterwards.
    Run(QStringLiteral("webauth=ON"));
    box->setPlainText(QStringLiteral("<title>Draft</title><p>typed"));
    EXPECT_TRUE(Panel()->isVisibleTo(Panel()->parentWidget()));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Draft")));
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(folder.filePath(QStringLiteral("webtemp.htm"))); }));

    // Once authoring is off, later text is not previewed, and the last page stays.
    Run(QStringLiteral("webauth=off"));
    box->setPlainText(QStringLiteral("<title>After</title>"));
    Settle(500);
    EXPECT_EQ(Title(), QStringLiteral("Draft"));
}

TEST_F(WebTest, AddressGoesToEachTarget) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, QStringLiteral("lblspec=l,Label,black,arial,9,0,white,0,0,300,100,3000,1000"),
                      QStringLiteral("txtspec=t,,white,black,arial,9,0,0,0,600,100,4000,3000,,,,,,,,,,,"),
                      kTestCombo, kTestCombo, WebLine(QStringLiteral("w"))}));
    // example.invalid is never loaded. weburl2 reports the text in the address box.
    Run(QStringLiteral("webtext=1;http://example.invalid/x"));
    const QString address = QStringLiteral("http://example.invalid/x");
    struct Case {
        const char* target;
        std::function<QString()> result;
        bool mem0;
    };
    const Case cases[] = {
        {"label1", [&] { return static_cast<QLabel*>(Object(ObjectKind::Label, 1))->text(); }, true},
        {"text1", [&] { return screen.TextBoxText(1); }, true},
        {"comb2", [&] { return static_cast<QComboBox*>(Object(ObjectKind::Combo, 2))->itemText(0); }, false},
        // Written with a blank: "mem5" would be replaced by that memory's value before the command runs.
        {"mem 5", [&] { return runtime.state().Mem(5); }, true},
        {"elsewhere", [&] { return runtime.state().Mem(0); }, true},
    };
    // Memory 0 is reset before each case. It then receives the address for every target except the
    // combo, and an unknown target fills only memory 0.
    for (const Case& c : cases) {
        runtime.state().Mem(0) = QStringLiteral("before");
        Run(QStringLiteral("weburl2=1;") + QLatin1String(c.target));
        EXPECT_EQ(c.result(), address) << c.target;
        EXPECT_EQ(runtime.state().Mem(0), c.mem0 ? address : QStringLiteral("before")) << c.target;
    }
    // For the combo, the address goes into item 0 and also becomes the combo's text.
    EXPECT_EQ(screen.ComboText(2), address);
}

TEST_F(WebTest, TheDefaultSpecGrowsOnARightClickAndShiftRestoresIt) {
    ASSERT_TRUE(Open({kTestWindow, kTestButton, kTestButton}));
    // webo= with nothing after it makes a web object from the default spec: 700 high, 6000 left,
    // 1400 top and 2000 wide, in twips.
    Run(QStringLiteral("webo="));
    QWidget* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const QList<int> spec = Pixels({700, 6000, 1400, 2000});
    EXPECT_EQ(Place(panel), spec);
    EXPECT_EQ(panel->toolTip(), QStringLiteral("right-click to expand shift-left-click to retore"));

    // A right click enlarges the panel to 9000 by 10000 twips at 600, 600. The browser and address
    // box are 160 twips narrower than the panel, the browser is 1200 shorter, and the line button
    // sits 40 twips under the browser.
    Release(panel, Qt::RightButton);
    EXPECT_EQ(Place(panel), Pixels({9000, 600, 600, 10000}));
    EXPECT_TRUE(panel->isEnabled());
    // The parts follow the panel.
    QWidget* browser = Part<QWidget>("Web");
    EXPECT_NEAR(screen::ToTwips(browser->width()), 10000 - 160, 30);
    EXPECT_NEAR(screen::ToTwips(browser->height()), 9000 - 1200, 30);
    EXPECT_NEAR(screen::ToTwips(Part<QWidget>("txtWebUrl")->width()), 10000 - 160, 30);
    EXPECT_NEAR(Part<QWidget>("cmdWebLine")->y(), browser->y() + browser->height() + screen::ToPixels(40), 1);

    Run(QStringLiteral("websize=1;99;5000|webpos=1;50;50"));  // 99 and less change nothing
    EXPECT_EQ(Place(panel), Pixels({9000, 600, 600, 10000}));
    // Shift and a left click put the panel back at the default spec.
    Release(panel, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Place(panel), spec);
}

TEST_F(WebTest, BigObjectsAreOnlyPanelAndBrowser) {
    WriteFileBytes(folder.filePath(QStringLiteral("local.htm")), "<title>Local</title>");
    // Object 1 is named with "big=" and its page after the bar. Object 2 is an ordinary one kept
    // for comparison.
    ASSERT_TRUE(Open({kTestWindow, kTestButton, WebLine(QStringLiteral("big=|local.htm")), WebLine(QStringLiteral("w"))}));
    for (const char* part : {"lblWebTit", "txtWebUrl", "cmdWebLine"}) {
        EXPECT_EQ(Part<QWidget>(part, 1), nullptr) << part;
        EXPECT_NE(Part<QWidget>(part, 2), nullptr) << part;
    }
    ASSERT_NE(Part<QWidget>("Web", 1), nullptr);
    // Enlarged to the visible screen, and its first page is the file.
    EXPECT_EQ(Panel(1)->size(), screen.OuterPicture()->size());
    Run(QStringLiteral("weburl2=1;mem 3"));
    // The page loads asynchronously, so the address is asked for again on each round until memory
    // 3 ends with the file name.
    EXPECT_TRUE(WaitFor([&] {
        Run(QStringLiteral("weburl2=1;mem 3"));
        return runtime.state().Mem(3).endsWith(QStringLiteral("/local.htm"));
    }));
    // The second object, created last, is the current one.
    EXPECT_EQ(runtime.Substitute(QStringLiteral("[webno]")), QStringLiteral("2"));
}

TEST_F(WebTest, PrintingWritesThePageToTheChosenFile) {
    WriteFileBytes(folder.filePath(QStringLiteral("local.htm")), "<title>Local</title><p>printed page");
    ASSERT_TRUE(Open({kTestWindow, kTestButton, WebLine(QStringLiteral("local.htm"))}));
    ASSERT_TRUE(TitleBecomes(QStringLiteral("Local")));
    // The answer stands in for the user's choice in the print dialog, so the output goes to
    // page.pdf in the test folder.
    platform.Answer(QStringLiteral("page.pdf"));
    Run(QStringLiteral("webprint=1"));
    EXPECT_TRUE(platform.calls.contains(QStringLiteral("PrinterDialog")));
    // The file is read right after the command, so the PDF has been written by the time Run
    // returns.
    EXPECT_TRUE(ReadFileBytes(folder.filePath(QStringLiteral("page.pdf"))).startsWith("%PDF"));
}

}  // namespace
}  // namespace kov::test

// Every variable is set before QApplication exists, because the engine reads its environment when
// it starts. The sandbox and Chromium settings are applied only when unset, so values already in
// the environment win.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's sandbox cannot start as root (as in CI containers); tests only.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging");
    // Must be set before the QApplication is created, which the browser engine needs.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
