// Web objects while timeout= waits: the real kov, its browser module and a local HTTP server. Every
// page here loads during a wait, and the commands the wait runs afterwards read what was loaded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/support/TestFiles.h"
#include "tests/support/http_server.h"

namespace kov::test {
namespace {

// The requests the server answered (or, for /silent, took) for one path.
int Hits(const QStringList& requests, const QString& path) {
    int hits = 0;
    for (const QString& request : requests)
        if (request.startsWith(QStringLiteral("GET ") + path + QLatin1Char(' '))) ++hits;
    return hits;
}

class WebWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(server.Started());
    }
    QString Path(const QString& name) const { return root.filePath(name); }
    // The first line of a file the run wrote, or "<missing>".
    std::string Written(const QString& name) const {
        const QByteArray bytes = ReadFileBytes(Path(name));
        const qsizetype end = bytes.indexOf('\r');
        return (end < 0 ? bytes : bytes.left(end)).toStdString();
    }
    int RunKov(const QStringList& lines) {
        WriteFileBytes(Path(QStringLiteral("web.prc")), lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n");
        const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS", QStringLiteral("--disable-gpu --disable-logging"));
        // The engine's sandbox cannot start as root (as in CI containers); tests only.
        return RunSuiteProgram(QStringLiteral("kov"), {QStringLiteral("web.prc")}, root.path(), root.path(), &errors,
                               240000,
                               {{QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1")},
                                {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags}});
    }

    QTemporaryDir root;
    // Unanswered requests are held longer than the run lasts.
    HttpTestServer server{QStringLiteral(KOV_TEST_FIXTURES "/../support/http_server.py"),
                          {QStringLiteral("--idle"), QStringLiteral("200"), QStringLiteral("--stall"), QStringLiteral("200")}};
    QString errors;
};

// Each prespec= line starts something and waits ten seconds (timeout=0.1); the commands after the
// wait write what the web objects show and start the next step. Addresses stay out of the timed
// commands, where "/" separates commands.
TEST_F(WebWaitTest, PagesLoadWhileTimeoutWaitsAndTheCommandsAfterItSeeThem) {
    WriteFileBytes(Path(QStringLiteral("local.htm")), "<title>Local</title><p>on this machine");
    const QString web = QStringLiteral(",white,3000,100,%1,5000,,line,tahoma,9,0,url,,,,9,0,title,,,8,0,,,,0");
    const QString first = server.Url(QStringLiteral("/page/first"));
    const QString second = server.Url(QStringLiteral("/page/second"));
    const int code = RunKov({
        QStringLiteral("winspec=,white,black,tahoma,9,0,8000,100,100,9000,"),
        QStringLiteral("txtspec=html,,white,black,arial,9,0,0,0,1000,5500,3000,3000,,,,,,,,,,,"),
        // The first page comes through a redirect.
        QStringLiteral("webspec=") + server.Url(QStringLiteral("/redirect?to=/page/first")) + web.arg(100),
        QStringLiteral("webspec=preview") + web.arg(3400),
        QStringLiteral("prespec=timeout=0.1;weburl2=1;elsewhere/mvarout=0;first.txt"),
        QStringLiteral("prespec=webtext=1;") + second +
            QStringLiteral("|webctrl=1;goto|timeout=0.1;weburl2=1;elsewhere/mvarout=0;second.txt/webctrl=1;ref"),
        QStringLiteral("prespec=timeout=0.1;webctrl=1;back"),
        QStringLiteral("prespec=timeout=0.1;weburl2=1;elsewhere/mvarout=0;back.txt/webctrl=1;line"),
        // Offline, the server is not asked; meanwhile the authoring preview shows the edit box.
        QStringLiteral("prespec=webtext=1;") + server.Url(QStringLiteral("/page/offline")) +
            QStringLiteral("|webctrl=1;goto|webedit=1;2|webauth=on|textin=1;<title>Draft</title>typed"
                           "|timeout=0.1;weburl2=2;elsewhere/mvarout=0;preview.txt/webauth=off/webtext=1;local.htm/webctrl=1;goto"),
        // A page that never answers holds neither the wait nor the end.
        QStringLiteral("prespec=webtext=2;") + server.Url(QStringLiteral("/silent")) +
            QStringLiteral("|webctrl=2;goto|timeout=0.1;weburl2=1;elsewhere/mvarout=0;local.txt/mvarin=5;answered/mvarout=5;after.txt"),
        QStringLiteral("prespec=quit="),
    });
    EXPECT_EQ(code, 0) << errors.toStdString();

    EXPECT_EQ(Written(QStringLiteral("first.txt")), first.toStdString());
    EXPECT_EQ(Written(QStringLiteral("second.txt")), second.toStdString());
    EXPECT_EQ(Written(QStringLiteral("back.txt")), first.toStdString());
    const QString preview = QUrl::fromLocalFile(Path(QStringLiteral("webtemp.htm"))).toString();
    EXPECT_EQ(Written(QStringLiteral("preview.txt")), preview.toStdString());
    // The preview page is gone once it has loaded.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("webtemp.htm"))));
    // Offline, a file of this machine still opens.
    EXPECT_EQ(Written(QStringLiteral("local.txt")),
              QUrl::fromLocalFile(Path(QStringLiteral("local.htm"))).toString().toStdString());
    EXPECT_EQ(Written(QStringLiteral("after.txt")), "answered");

    // Everything the server logged (it cannot have logged this many).
    const QStringList requests = server.Requests(1000, 2000);
    EXPECT_EQ(Hits(requests, QStringLiteral("/redirect?to=/page/first")), 1) << requests.join('\n').toStdString();
    // The reload asked the server again: second twice (goto and ref); back came to first again.
    EXPECT_EQ(Hits(requests, QStringLiteral("/page/second")), 2) << requests.join('\n').toStdString();
    EXPECT_GE(Hits(requests, QStringLiteral("/page/first")), 1) << requests.join('\n').toStdString();
    EXPECT_EQ(Hits(requests, QStringLiteral("/page/offline")), 0) << requests.join('\n').toStdString();
    EXPECT_EQ(Hits(requests, QStringLiteral("/silent")), 1) << requests.join('\n').toStdString();
}

}  // namespace
}  // namespace kov::test
