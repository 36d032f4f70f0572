// download: the real program against a local HTTP server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/support/TestFiles.h"
#include "tests/support/http_server.h"

namespace kov::test {
namespace {

// The bytes the server sends for a file of size bytes (version 2 of a changing file is shifted).
QByteArray Pattern(int size, int shift = 0) {
    // Qt::Uninitialized is enough because the loop writes every byte. Byte i is (i + shift) % 251.
    // For example, Pattern(3, 7) is the bytes 7, 8 and 9. With shift 7, byte 244 wraps to 0, so
    // version 2 differs from version 1 at every position.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) bytes[i] = char((i + shift) % 251);
    return bytes;
}

// Each test gets a fresh temporary root holding "prog" and "work" folders, plus its own server
// process. Files therefore pile up in "work" only within one test, which lets the tests compare
// the whole folder listing.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT inside SetUp aborts the test, so no case runs without a folder or a running
        // server.
        ASSERT_TRUE(root.isValid());
        for (const char* sub : {"prog", "work"}) ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        ASSERT_TRUE(server.Started());
    }
    QString Path(const QString& name) const { return QDir(root.path()).filePath(QStringLiteral("work/") + name); }
    int Run(const QStringList& arguments) {
        // KOV_DOWNLOAD_STALL_SECONDS is set to 2, below the server's --stall 10, so the "/stall"
        // case fails on the program's own 2-second limit. That is the reason for the "no data for
        // 2 seconds" text, and it keeps each case well inside the 60000 ms run limit.
        return RunSuiteProgram(QStringLiteral("download"), arguments, QDir(root.path()).filePath(QStringLiteral("prog")),
                               QDir(root.path()).filePath(QStringLiteral("work")), &errors, 60000,
                               {{QStringLiteral("KOV_DOWNLOAD_STALL_SECONDS"), QStringLiteral("2")}});
    }
    QStringList WorkFiles() const {
        // Lists only plain files, sorted by name. A leftover NAME.part or NAME.part.info shows up
        // in comparisons, while folders such as "afolder" never do.
        return QDir(QDir(root.path()).filePath(QStringLiteral("work"))).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir root;
    // The server script runs for the fixture's lifetime. "--stall 10" sets how long the "/stall"
    // answers hold back data, and "--idle 60" is passed on to the script as well.
    HttpTestServer server{QStringLiteral(KOV_TEST_FIXTURES "/../support/http_server.py"),
                          {QStringLiteral("--idle"), QStringLiteral("60"), QStringLiteral("--stall"), QStringLiteral("10")}};
    QString errors;
};

// Every form of the command line, and an address of 10,000 characters.
TEST_F(DownloadTest, FetchesTheWholeFileUnderItsName) {
    // Only the "/data/3000" path sets the body size; the 10,000-character query only makes the
    // address long. The expected file is therefore 3000 bytes.
    const QString longAddress = server.Url(QStringLiteral("/data/3000?") + QString(10000, QLatin1Char('a')));
    // The arguments either come as two words, or as one word where the name is joined to the
    // address by ',' or ';'. Each form must produce the same named file.
    const struct {
        QStringList arguments;
        const char* name;
        int size;
    } cases[] = {
        {{server.Url(QStringLiteral("/data/70000")), QStringLiteral("a.bin")}, "a.bin", 70000},
        {{server.Url(QStringLiteral("/data/5000")) + QStringLiteral(",b.bin")}, "b.bin", 5000},
        {{server.Url(QStringLiteral("/data/5000")) + QStringLiteral(";c.bin")}, "c.bin", 5000},
        {{server.Url(QStringLiteral("/data/0")), QStringLiteral("empty.bin")}, "empty.bin", 0},
        {{longAddress, QStringLiteral("long.bin")}, "long.bin", 3000},
        // A body longer than announced: the announced bytes are the file.
        {{server.Url(QStringLiteral("/long/4000")), QStringLiteral("over.bin")}, "over.bin", 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier file of that name is replaced.
        WriteFileBytes(Path(QLatin1String(c.name)), "old");
        EXPECT_EQ(Run(c.arguments), 0) << errors.toStdString();
        // For "over.bin" the server sends more than 4000 bytes, yet only Pattern(4000) may be on
        // disk.
        EXPECT_EQ(ReadFileBytes(Path(QLatin1String(c.name))), Pattern(c.size));
        // Each case must also print its own success line on stderr, named after the file.
        EXPECT_TRUE(errors.contains(QStringLiteral("DownLoader: Download to %1 ok").arg(QLatin1String(c.name))))
            << errors.toStdString();
    }
    // Exactly the six named files remain: no .part or .part.info file survives a successful run.
    EXPECT_EQ(WorkFiles(), (QStringList{"a.bin", "b.bin", "c.bin", "empty.bin", "long.bin", "over.bin"}));
}

// Nothing arrives whole: the outcome box says so, the exit status is 1 and an earlier file of the
// name stays as it was.
TEST_F(DownloadTest, FailuresLeaveTheEarlierFile) {
    // A folder named like the target, used by the last case, where the program must refuse to
    // write over it.
    ASSERT_TRUE(QDir(Path(QString())).mkpath(QStringLiteral("afolder")));
    // The local file is given known content so the tests can reach it both directly and through a
    // redirect. Both must be refused with the earlier out.bin left untouched.
    const QString fileUrl = QStringLiteral("file://") + Path(QStringLiteral("secret.txt"));
    WriteFileBytes(Path(QStringLiteral("secret.txt")), "secret");
    const struct {
        QString url;
        const char* name;
        const char* reason;  // a piece of the stderr lines
        bool earlier;        // an earlier file of the name is there
    } cases[] = {
        {server.Url(QStringLiteral("/status/404")), "out.bin", "404", true},
        {server.Url(QStringLiteral("/status/500")), "out.bin", "500", true},
        {server.Url(QStringLiteral("/redirect?to=") + QString::fromLatin1(QUrl::toPercentEncoding(fileUrl))),
         "out.bin", "Protocol \"file\" not supported", true},
        {server.Url(QStringLiteral("/loop")), "out.bin", "redirects", true},
        {server.Url(QStringLiteral("/short/4000")), "out.bin", "10 bytes remaining", true},
        {server.Url(QStringLiteral("/stall/100000")), "out.bin", "no data for 2 seconds", true},
        {fileUrl, "out.bin", "only http and https", true},
        {QStringLiteral("ftp://127.0.0.1:%1/x").arg(server.Port()), "out.bin", "only http and https", true},
        {QStringLiteral("javascript:alert(1)"), "out.bin", "only http and https", true},
        {QStringLiteral("http:///nohost"), "out.bin", "names no host", true},
        {QStringLiteral("http://"), "out.bin", "names no host", true},
        {server.Url(QStringLiteral("/data/100")), "missing/out.bin", "cannot write", false},
        {server.Url(QStringLiteral("/data/100")), "/proc/out.bin", "cannot write", false},  // read-only, even for root
        {server.Url(QStringLiteral("/data/100")), "afolder", "is a folder", false},
    };
    // Every case must end with exit status 1 and the common error line plus its own reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.left(120).toStdString() + " " + c.name);
        const QString name = QLatin1String(c.name);
        // Only cases whose target can hold a file get an earlier version. A missing folder, a
        // read-only system folder and the folder itself cannot.
        if (c.earlier) WriteFileBytes(Path(name), "earlier");
        EXPECT_EQ(Run({c.url, name}), 1);
        EXPECT_TRUE(errors.contains(QLatin1String("DownLoader: Error while downloading"))) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QLatin1String(c.reason))) << errors.toStdString();
        if (c.earlier) {
            // The earlier file must survive byte for byte, for example after "/short/4000"
            // delivers 10 bytes too few.
            EXPECT_EQ(ReadFileBytes(Path(name)), "earlier");
        }
        // The part files are removed after each case, whether or not the program left them, so no
        // case starts from a part written by the one before.
        QFile::remove(Path(QStringLiteral("out.bin.part")));
        QFile::remove(Path(QStringLiteral("out.bin.part.info")));
    }
    // A failed write into "missing/out.bin" must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing"))));
    // Refusing to write onto "afolder" must also leave nothing inside it.
    EXPECT_TRUE(QDir(Path(QStringLiteral("afolder"))).isEmpty());
    // Only the earlier out.bin and the file: target remain; all failures together leave no other
    // files.
    EXPECT_EQ(WorkFiles(), (QStringList{"out.bin", "secret.txt"}));
}

// A transfer cut at half leaves NAME.part; the next run asks for the rest only when the server still
// has the same file and grants ranges, else it starts over.
TEST_F(DownloadTest, ACutTransferContinuesWhereItStopped) {
    // The cut happens at size / 2 = 150000, which is why every second request asks for
    // "bytes=150000-".
    const int size = 300000;
    // For "/cutonce" the server grants the range (206, sending the remaining 150000 bytes). For
    // "/changing" it has a new version and sends all 300000 bytes with shift 7. For "/noranges" it
    // ignores the range and sends the full 300000 bytes.
    const struct {
        const char* path;
        const char* range;  // the second request's Range header
        int status;         // and its answer
        int sent;           // body bytes of that answer
        int shift;          // the version the file ends as
    } cases[] = {
        {"/cutonce/300000", "bytes=150000-", 206, size / 2, 0},
        {"/changing/300000", "bytes=150000-", 200, size, 7},
        {"/noranges/300000", "bytes=150000-", 200, size, 0},
    };
    // The server and its request log are shared by all three cases, and each case adds two
    // requests. seen is the log index of the current case's first request.
    int seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString url = server.Url(QLatin1String(c.path));
        WriteFileBytes(Path(QStringLiteral("file.bin")), "earlier");
        // The first run is cut, so it fails. The earlier file.bin stays, and file.bin.part holds
        // exactly the first 150000 bytes.
        EXPECT_EQ(Run({url, QStringLiteral("file.bin")}), 1);
        EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("file.bin"))), "earlier");
        EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("file.bin.part"))), Pattern(size / 2));

        // The second run must finish from the part, resuming or starting over as the server's
        // answer requires.
        EXPECT_EQ(Run({url, QStringLiteral("file.bin")}), 0) << errors.toStdString();
        EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("file.bin"))), Pattern(size, c.shift));
        // After success only file.bin is left; the part and any part.info file are gone.
        EXPECT_EQ(WorkFiles(), QStringList{QStringLiteral("file.bin")});

        // The log must hold exactly seen + 2 lines, so no case makes an extra request.
        const QStringList requests = server.Requests(seen + 2);
        ASSERT_EQ(requests.size(), seen + 2);
        // The first request carries neither Range nor If-Range and is answered 200, but cut after
        // 150000 bytes.
        EXPECT_EQ(requests[seen], QStringLiteral("GET %1 range=- ifrange=- status=200 sent=%2").arg(QLatin1String(c.path)).arg(size / 2));
        // Only the prefix and suffix of the second request are checked, so the If-Range value
        // itself is not compared.
        EXPECT_TRUE(requests[seen + 1].startsWith(
            QStringLiteral("GET %1 range=%2 ifrange=").arg(QLatin1String(c.path), QLatin1String(c.range))))
            << requests[seen + 1].toStdString();
        EXPECT_TRUE(requests[seen + 1].endsWith(QStringLiteral("status=%1 sent=%2").arg(c.status).arg(c.sent)))
            << requests[seen + 1].toStdString();
        seen += 2;
    }
}

// A part from another address is not continued.
TEST_F(DownloadTest, APartOfAnotherAddressStartsOver) {
    // A failed first run leaves a part for "/cutonce/9000", which the run for another address must
    // not extend.
    EXPECT_EQ(Run({server.Url(QStringLiteral("/cutonce/9000")), QStringLiteral("f.bin")}), 1);
    EXPECT_EQ(Run({server.Url(QStringLiteral("/data/7000")), QStringLiteral("f.bin")}), 0);
    EXPECT_EQ(ReadFileBytes(Path(QStringLiteral("f.bin"))), Pattern(7000));
    // The second logged request asks for no range, so the part was discarded rather than
    // continued.
    EXPECT_TRUE(server.Requests(2).last().startsWith(QLatin1String("GET /data/7000 range=- ")));
}

// HTTPS: a certificate signed by a CA the system trusts (here through SSL_CERT_FILE) is taken; one
// nobody signed is refused, and nothing is written.
TEST(DownloadTls, TrustedCertificateFetchesUntrustedIsRefused) {
    // This test has no fixture, so it builds its own root and starts one TLS server per case.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    for (const char* sub : {"certs", "prog", "work"}) ASSERT_TRUE(dir.mkpath(QLatin1String(sub)));
    QProcess make;
    // The SMTP server script's "certs" command writes the test CA and key pairs. Both finishing
    // within 60 s and exit code 0 are required.
    make.start(QStringLiteral("python3"), {QStringLiteral(KOV_TEST_FIXTURES "/../support/smtp_server.py"),
                                          QStringLiteral("certs"), dir.filePath(QStringLiteral("certs"))});
    ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << "openssl made no test certificates";
    const auto cert = [&](const QString& name) { return dir.filePath(QStringLiteral("certs/") + name); };

    // The "server" pair is signed by the CA that SSL_CERT_FILE names and must download (exit 0).
    // The "untrusted" pair is not, and must be refused with exit 1.
    const struct {
        const char* pair;
        int status;
    } cases[] = {{"server", 0}, {"untrusted", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        HttpTestServer server{QStringLiteral(KOV_TEST_FIXTURES "/../support/http_server.py"),
                              {QStringLiteral("--idle"), QStringLiteral("60"), QStringLiteral("--tls"),
                               cert(QLatin1String(c.pair) + QStringLiteral(".pem")),
                               cert(QLatin1String(c.pair) + QStringLiteral(".key"))}};
        ASSERT_TRUE(server.Started());
        // Checking the https scheme ensures each case really goes through TLS.
        ASSERT_TRUE(server.Url(QString()).startsWith(QLatin1String("https://")));
        const QString name = QLatin1String(c.pair) + QStringLiteral(".bin");
        QString errors;
        EXPECT_EQ(RunSuiteProgram(QStringLiteral("download"), {server.Url(QStringLiteral("/data/20000")), name},
                                  dir.filePath(QStringLiteral("prog")), dir.filePath(QStringLiteral("work")), &errors,
                                  60000, {{QStringLiteral("SSL_CERT_FILE"), cert(QStringLiteral("ca.pem"))}}),
                  c.status)
            << errors.toStdString();
        const QString written = dir.filePath(QStringLiteral("work/") + name);
        if (c.status == 0)
            EXPECT_EQ(ReadFileBytes(written), Pattern(20000));
        else
            EXPECT_FALSE(QFile::exists(written));
    }
}

}  // namespace
}  // namespace kov::test
