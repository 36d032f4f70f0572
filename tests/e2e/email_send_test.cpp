// email: the real program against real SMTP servers on 127.0.0.1 (tests/support/smtp_server.py),
// and its settings rules through --dry-run.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"

namespace kov::test {
namespace {

const QString kUser = QStringLiteral("kovuser");
const QString kPassword = QStringLiteral("kovsecret");

QString Python() {
    // The system interpreter is the one the aiosmtpd package is installed for.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// The same script makes the certificates ("certs") and runs the servers ("serve").
QString ServerScript() { return QStringLiteral(KOV_TEST_FIXTURES "/../support/smtp_server.py"); }

// One server process for one test; it stops when its standard input closes, at the latest after
// its lifetime.
class SmtpServer {
public:
    // Starts the script in "serve" mode, writing received mail into out, with a 90-second
    // lifetime. The server's stderr is forwarded so its errors show in the test log. The
    // constructor then waits up to 30 s for the first stdout line; a line "PORT 40123" sets port_
    // to 40123. If nothing arrives, the start fails, or the process exits, port_ stays 0.
    SmtpServer(const QString& certs, const QString& out, const QString& mode, const QStringList& extra = {}) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(Python(), QStringList{ServerScript(), QStringLiteral("serve"), QStringLiteral("--certs"),
                                             certs, QStringLiteral("--out"), out, QStringLiteral("--mode"), mode,
                                             QStringLiteral("--lifetime"), QStringLiteral("90")} +
                                     extra);
        if (!process_.waitForStarted(10000)) return;
        QElapsedTimer clock;
        clock.start();
        // The loop also ends as soon as the process stops running, instead of waiting the full 30
        // s.
        while (clock.elapsed() < 30000 && process_.state() == QProcess::Running) {
            if (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
                // Any first line ends the wait, even one not starting with "PORT ", and leaves
                // port_ at 0.
                return;
            }
            process_.waitForReadyRead(200);
        }
    }
    ~SmtpServer() {
        // Closing standard input is the server's stop signal. Only if it has not exited within 10
        // s is it killed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    int Port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

class EmailTest : public ::testing::Test {
protected:
    // Certificates are made once per suite into a temporary folder shared by every test. The exit
    // status is not checked here; instead SetUp fails each test with a clear message when ca.pem
    // is absent.
    static void SetUpTestSuite() {
        certs_ = new QTemporaryDir;
        QProcess make;
        make.start(Python(), {ServerScript(), QStringLiteral("certs"), certs_->path()});
        make.waitForFinished(60000);
    }
    static void TearDownTestSuite() {
        delete certs_;
        certs_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(CaFile())) << "openssl made no test CA";
        // The "prog" folder holds settings and message files, "work" is where attachments are
        // looked up, and "out" receives what the server writes (msgN.json and events.log).
        for (const char* sub : {"prog", "work", "out"}) ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
    }

    QString Path(const QString& name) const { return QDir(root.path()).filePath(name); }
    static QString CaFile() { return certs_->filePath(QStringLiteral("ca.pem")); }
    QString Out() const { return Path(QStringLiteral("out")); }

    std::unique_ptr<SmtpServer> Serve(const QString& mode, const QStringList& extra = {}) {
        // EXPECT rather than ASSERT lets the test continue and report more. The returned pointer
        // keeps the server alive until the test's scope ends, when the destructor stops it.
        auto server = std::make_unique<SmtpServer>(certs_->path(), Out(), mode, extra);
        EXPECT_GT(server->Port(), 0) << "the SMTP server did not start";
        return server;
    }

    // A settings file in the program folder, one "key=value" line each.
    void WriteSettings(const QString& name, const QStringList& lines) {
        // Lines are joined with CRLF and end with one. For example, {"a=1", "b=2"} becomes
        // "a=1\r\nb=2\r\n".
        WriteFileBytes(Path(QStringLiteral("prog/") + name), lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n");
    }
    QStringList ServerLines(int port, const QString& password = kPassword) const {
        return {QStringLiteral("server=127.0.0.1"), QStringLiteral("port=%1").arg(port),
                QStringLiteral("username=") + kUser, QStringLiteral("password=") + password};
    }

    int Run(const QStringList& arguments, QString* output = nullptr) {
        // Without an output pointer the run goes through RunSuiteProgram with a 90 s limit.
        // SSL_CERT_FILE points at the test CA so the program accepts the server's certificate.
        if (!output) return RunSuiteProgram(QStringLiteral("email"), arguments, Path(QStringLiteral("prog")),
                                            Path(QStringLiteral("work")), &errors, 90000,
                                            {{QStringLiteral("SSL_CERT_FILE"), CaFile()}});
        // With an output pointer the binary is started directly so standard output can be kept
        // apart from stderr. The environment is set up here by hand instead.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOV_HOME"), Path(QStringLiteral("prog")));
        env.insert(QStringLiteral("KOV_BATCH"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(Path(QStringLiteral("work")));
        process.start(QStringLiteral(KOV_BIN_DIR "/email"), arguments);
        // If the process did not finish within 30 s, the test records a failure but still reads
        // whatever output exists.
        EXPECT_TRUE(process.waitForFinished(30000));
        *output = QString::fromUtf8(process.readAllStandardOutput());
        errors = QString::fromUtf8(process.readAllStandardError());
        // A crash yields -1, so it never matches an expected exit status.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QJsonObject Received(int n = 1) const {
        // The server writes message n as out/msgN.json. If that file cannot be parsed, fromJson
        // gives a null document and object() an empty object, so field checks fail instead of
        // crashing.
        return QJsonDocument::fromJson(ReadFileBytes(Out() + QStringLiteral("/msg%1.json").arg(n))).object();
    }
    // The server's log of SMTP commands, one per line, used to check their order, such as
    // "STARTTLS\nEHLO\nAUTH".
    QString Events() const { return QString::fromUtf8(ReadFileBytes(Out() + QStringLiteral("/events.log"))); }
    static QStringList Strings(const QJsonValue& value) {
        // A value that is not an array gives an empty list, and a non-string element gives an
        // empty string.
        QStringList list;
        for (const QJsonValue& v : value.toArray()) list << v.toString();
        return list;
    }

    static QTemporaryDir* certs_;
    QTemporaryDir root;
    QString errors;
};

QTemporaryDir* EmailTest::certs_ = nullptr;

TEST_F(EmailTest, TheMessageArrivesAsWrittenOverStartTlsOnAHighPort) {
    const auto server = Serve(QStringLiteral("starttls"), {QStringLiteral("--min-port"), QStringLiteral("40000")});
    // The port must be above 32767, the largest signed 16-bit value, so a port stored in a
    // narrower type would show.
    ASSERT_GT(server->Port(), 32767);
    const QByteArray megabyteLine(1 << 20, 'x');
    // Lines that are only "." or ".." must survive SMTP's dot-stuffing. Together with a
    // one-megabyte line and UTF-8 "Grüße", they must come back as written.
    WriteFileBytes(Path(QStringLiteral("prog/body.txt")),
                   "Dear reader,\r\n.\r\n..\r\n" + megabyteLine + "\r\nGr\xc3\xbc\xc3\x9f" "e\r\n");
    // Only the first line of the copies file is used for "cc"; the address on the second line
    // appears nowhere in the expected results.
    WriteFileBytes(Path(QStringLiteral("prog/copies.txt")), "carl@example.com, dora@example.com\r\nnot@used.example\r\n");
    QByteArray attachment;
    // The attachment is 70000 bytes of i*7 mod 256, so every byte value occurs. It is compared by
    // size and SHA-256 rather than byte by byte.
    for (int i = 0; i < 70000; ++i) attachment += char(i * 7 % 256);
    WriteFileBytes(Path(QStringLiteral("work/figures.bin")), attachment);
    // The lowercase and uppercase keys together show that keys are matched regardless of case
    // ("BCC").
    WriteSettings(QStringLiteral("mail.txt"),
                  QStringList{QStringLiteral("to=ann@example.com; Bob <bob@example.com>"),
                              QStringLiteral("subject=Quarterly figures"),
                              QStringLiteral("fromname=Kov Sender"), QStringLiteral("fromemail=kov@example.org"),
                              QStringLiteral("msg=body.txt"), QStringLiteral("attach=figures.bin"),
                              QStringLiteral("cc=copies.txt"), QStringLiteral("BCC=eve@example.com")} +
                      ServerLines(server->Port()));

    EXPECT_EQ(Run({QStringLiteral("mail.txt")}), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QLatin1String("email: message: email: Message sent!"))) << errors.toStdString();
    const QJsonObject mail = Received();
    EXPECT_EQ(mail[QLatin1String("from")].toString(), QStringLiteral("kov@example.org"));
    // The envelope lists the "to" addresses first, then "cc", then "bcc", with display names
    // stripped.
    EXPECT_EQ(Strings(mail[QLatin1String("to")]),
              QStringList({QStringLiteral("ann@example.com"), QStringLiteral("bob@example.com"),
                           QStringLiteral("carl@example.com"), QStringLiteral("dora@example.com"),
                           QStringLiteral("eve@example.com")}));
    const QJsonObject headers = mail[QLatin1String("headers")].toObject();
    EXPECT_EQ(headers[QLatin1String("subject")].toString(), QStringLiteral("Quarterly figures"));
    EXPECT_EQ(headers[QLatin1String("from")].toString(), QStringLiteral("Kov Sender <kov@example.org>"));
    EXPECT_EQ(headers[QLatin1String("to")].toString(), QStringLiteral("ann@example.com, Bob <bob@example.com>"));
    EXPECT_EQ(headers[QLatin1String("cc")].toString(), QStringLiteral("carl@example.com, dora@example.com"));
    // A blind copy reaches the envelope but never appears as a header.
    EXPECT_FALSE(headers.contains(QLatin1String("bcc")));
    EXPECT_TRUE(headers.contains(QLatin1String("date")));
    const QJsonArray parts = mail[QLatin1String("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0][QLatin1String("type")].toString(), QStringLiteral("text/plain"));
    const std::string text = parts[0][QLatin1String("text")].toString().toStdString();
    // The text is compared as std::string with a custom message printing only the first and last
    // 40 characters, so a failure does not dump the megabyte line. CRLF arrives as LF and the
    // final line break is dropped.
    EXPECT_TRUE(text == QString(QStringLiteral("Dear reader,\n.\n..\n") + QString::fromLatin1(megabyteLine) +
                                QStringLiteral("\nGr\u00fc\u00dfe"))
                            .toStdString())
        << text.substr(0, 40) << "..." << text.substr(text.size() > 40 ? text.size() - 40 : 0);
    EXPECT_EQ(parts[1][QLatin1String("filename")].toString(), QStringLiteral("figures.bin"));
    EXPECT_EQ(parts[1][QLatin1String("size")].toInt(), attachment.size());
    EXPECT_EQ(parts[1][QLatin1String("sha256")].toString(),
              QString::fromLatin1(QCryptographicHash::hash(attachment, QCryptographicHash::Sha256).toHex()));
    // AUTH is expected only after STARTTLS and the fresh EHLO that follows it.
    EXPECT_TRUE(Events().contains(QLatin1String("STARTTLS\nEHLO\nAUTH"))) << Events().toStdString();
}

// Line breaks and letters beyond ASCII in the subject and display name travel encoded: they never
// start a header of their own. The inline list comes from the command line, where they can occur.
TEST_F(EmailTest, LineBreaksAndNonAsciiInHeadersAreEncodedNeverASecondHeader) {
    const auto server = Serve(QStringLiteral("starttls"));
    // The subject and display name each contain a line break followed by text shaped like a
    // header.
    const QString subject = QStringLiteral("Hi\r\nBcc: victim@evil.example");
    const QString name = QStringLiteral("Zo\u00eb \u00c5str\u00f6m\nX-Injected: 1");
    // The fields follow the inline order: recipient, subject, sender name, sender address, body,
    // server, port, user and password.
    const QStringList fields = {QStringLiteral("ann@example.com"), subject, name, QStringLiteral("kov@example.org"),
                                QStringLiteral("Short body"), QStringLiteral("127.0.0.1"),
                                QString::number(server->Port()), kUser, kPassword};
    // The leading '|' makes '|' the separator, so the commas and line breaks inside the fields
    // stay part of their values.
    EXPECT_EQ(Run({QLatin1Char('|') + fields.join(QLatin1Char('|'))}), 0) << errors.toStdString();
    const QJsonObject mail = Received();
    EXPECT_EQ(Strings(mail[QLatin1String("to")]), QStringList{QStringLiteral("ann@example.com")});
    const QStringList names = Strings(mail[QLatin1String("header_names")]);
    // Header names are compared without regard to case, so neither "Bcc" nor "X-Injected" may
    // exist in any spelling.
    for (const char* forbidden : {"Bcc", "X-Injected"})
        EXPECT_FALSE(names.contains(QLatin1String(forbidden), Qt::CaseInsensitive)) << names.join(',').toStdString();
    const QJsonObject headers = mail[QLatin1String("headers")].toObject();
    // The injected text must survive, but only as part of the subject's value.
    EXPECT_TRUE(headers[QLatin1String("subject")].toString().contains(QLatin1String("Bcc: victim@evil.example")))
        << QJsonDocument(mail).toJson().toStdString();
    EXPECT_TRUE(headers[QLatin1String("from")].toString().contains(QStringLiteral("Zo\u00eb \u00c5str\u00f6m")))
        << headers[QLatin1String("from")].toString().toStdString();
    EXPECT_TRUE(headers[QLatin1String("from")].toString().endsWith(QLatin1String("<kov@example.org>")));
}

// A telephone number and a gateway of 5 characters or more make a text message: the gateway
// address, the body cut to 160 characters. The blank the carrier window copies is no part of it.
TEST_F(EmailTest, ATextMessageGoesToTheGatewayCutTo160Characters) {
    // The server speaks TLS from the first byte. Its port is neither 25 nor 587, so "ssl=yes"
    // selects that mode.
    const auto server = Serve(QStringLiteral("implicit"));
    QString body;
    // The body is 200 letters cycling a to z, so cutting it at 160 characters is visible.
    for (int i = 0; i < 200; ++i) body += QChar(u'a' + i % 26);
    // The blanks around the number and before the gateway must not end up in the address
    // "number@gateway".
    WriteSettings(QStringLiteral("sms.txt"),
                  QStringList{QStringLiteral("to= 5551234567 "), QStringLiteral("subject=Note"),
                              QStringLiteral("fromname=Kov"), QStringLiteral("fromemail=kov@example.org"),
                              QStringLiteral("msg=") + body, QStringLiteral("gateway= vtext.com"),
                              QStringLiteral("ssl=yes")} +
                      ServerLines(server->Port()));
    EXPECT_EQ(Run({QStringLiteral("sms.txt")}), 0) << errors.toStdString();
    const QJsonObject mail = Received();
    EXPECT_EQ(Strings(mail[QLatin1String("to")]), QStringList{QStringLiteral("5551234567@vtext.com")});
    EXPECT_EQ(mail[QLatin1String("parts")].toArray()[0][QLatin1String("text")].toString().toStdString(),
              body.left(160).toStdString());
    // Without STARTTLS in the log, the connection was encrypted from the start.
    EXPECT_FALSE(Events().contains(QLatin1String("STARTTLS")));  // TLS from the first byte
}

// Every refusal ends with a clear message and exit status 2, and nothing is delivered; the
// password is offered only over a checked TLS connection.
TEST_F(EmailTest, RefusalsAreReportedAndCredentialsStayEncrypted) {
    // "wrong" is rejected by the server's 535 reply. "plain" offers no STARTTLS, so the password
    // is never sent. "untrusted" fails the certificate check before AUTH. "hangup" only needs the
    // program's generic error prefix.
    const struct {
        const char* mode;
        const char* password;
        const char* expected;  // a piece of the message shown
        bool authTried;
    } cases[] = {
        {"starttls", "wrong", "535 5.7.8 Authentication credentials invalid", true},
        {"plain", "kovsecret", "offers no encrypted connection (STARTTLS); the user name and password were not sent",
         false},
        {"untrusted", "kovsecret", "certificate", false},
        {"hangup", "kovsecret", "email: message: email: ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Emptying "out" before each case keeps an earlier case's events.log or msg1.json from
        // being counted.
        QDir(Out()).removeRecursively();
        QDir().mkpath(Out());
        const auto server = Serve(QLatin1String(c.mode));
        WriteSettings(QStringLiteral("mail.txt"),
                      QStringList{QStringLiteral("to=ann@example.com"), QStringLiteral("subject=S"),
                                  QStringLiteral("fromname=Kov"), QStringLiteral("fromemail=kov@example.org"),
                                  QStringLiteral("msg=Body")} +
                          ServerLines(server->Port(), QLatin1String(c.password)));
        // Every refusal exits with 2, also when the server hangs up.
        EXPECT_EQ(Run({QStringLiteral("mail.txt")}), 2) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QLatin1String(c.expected))) << errors.toStdString();
        EXPECT_FALSE(errors.contains(QLatin1String("Message sent!")));
        // The password must not appear on stderr, including when the server rejected it.
        EXPECT_FALSE(errors.contains(QLatin1String(c.password))) << errors.toStdString();
        // AUTH may appear in the server log only when the connection was encrypted and checked.
        EXPECT_EQ(Events().contains(QLatin1String("AUTH")), c.authTried) << Events().toStdString();
        EXPECT_FALSE(QFile::exists(Out() + QStringLiteral("/msg1.json")));
    }
}

// The settings rules, seen through --dry-run: nothing is sent, the message is printed.
TEST_F(EmailTest, InlineListsAndSettingsFilesFillTheFields) {
    WriteFileBytes(Path(QStringLiteral("prog/empty.txt")), "");
    WriteFileBytes(Path(QStringLiteral("prog/text.txt")), "From the file\r\n");
    WriteFileBytes(Path(QStringLiteral("work/none.bin")), "");
    // These nine fields are the smallest complete inline list; each case below varies one aspect
    // of it.
    const QString full = QStringLiteral("ann@example.com,Subj,Kov,kov@example.org,Body,mail.example.org,587,u,pw9");
    const auto withSeparator = [&](QChar c) { return QString(full).replace(QLatin1Char(','), c); };
    // Padding to 30 fields shows that trailing empty fields are accepted.
    QStringList pieces30 = full.split(QLatin1Char(','));
    while (pieces30.size() < 30) pieces30 << QString();
    // As the cases show, the 10th field is the attachment, the 13th the HTML flag, the 14th the
    // ssl flag and the 15th the gateway.
    const struct {
        QString line;
        int exitCode;
        QStringList expected;  // pieces of standard output (exit 0) or of the box text
    } cases[] = {
        {QStringLiteral("a,b,c,d,e"), 1, {QStringLiteral("Error: All fields are required! ")}},
        {QStringLiteral("a,b,c,d,ef"), 1, {QStringLiteral("Error: All fields are required! ")}},
        {QStringLiteral("ann@example.com,Subject,Kov"), 1, {QStringLiteral("Error: All fields are required! ")}},
        {pieces30.join(QLatin1Char(',')), 0, {QStringLiteral("Envelope to: ann@example.com\n")}},
        {withSeparator(u';'), 0, {QStringLiteral("Subject: Subj\n"), QStringLiteral("smtp://mail.example.org:587")}},
        {withSeparator(u'|'), 0, {QStringLiteral("Subject: Subj\n")}},
        {withSeparator(u'/'), 0, {QStringLiteral("Subject: Subj\n")}},
        {withSeparator(u'\\'), 0, {QStringLiteral("Subject: Subj\n")}},
        {withSeparator(u'!'), 0, {QStringLiteral("Subject: Subj\n")}},
        {withSeparator(u'$'), 0, {QStringLiteral("Subject: Subj\n")}},
        {withSeparator(u'&'), 0, {QStringLiteral("Subject: Subj\n")}},
        // A leading separator wins over a comma inside; otherwise the comma comes first.
        {QStringLiteral(";ann@example.com;Subj, more;Kov;kov@example.org;Body;mail.example.org;587;u;pw9"), 0,
         {QStringLiteral("Subject: Subj, more\n")}},
        {QStringLiteral("ann@example.com,Subj|more,Kov,kov@example.org,Body,mail.example.org,587,u,pw9"), 0,
         {QStringLiteral("Subject: Subj|more\n")}},
        // Telephone numbers: 5 characters of gateway make a text message, 4 do not, a blank is no digit.
        {QStringLiteral("5551234,S,K,k@x.org,") + QString(200, u'b') +
             QStringLiteral(",mail.example.org,587,u,pw9,,,,,,vtext"),
         0, {QStringLiteral("Envelope to: 5551234@vtext\n"), QStringLiteral("]\n") + QString(160, u'b') + QStringLiteral("\n")}},
        {QStringLiteral("5551234,S,K,k@x.org,") + QString(200, u'b') +
             QStringLiteral(",mail.example.org,587,u,pw9,,,,,,vtex"),
         0, {QStringLiteral("Envelope to: 5551234\n"), QStringLiteral("]\n") + QString(200, u'b') + QStringLiteral("\n")}},
        {QStringLiteral("555 1234,S,K,k@x.org,Body,mail.example.org,587,u,pw9,,,,,,vtext.com"), 0,
         {QStringLiteral("Envelope to: 555 1234\n")}},
        // Message files: an empty one leaves its name as the body.
        {QStringLiteral("a@x.org,S,K,k@x.org,empty.txt,mail.example.org,587,u,pw9"), 0,
         {QStringLiteral("\nempty.txt\n")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,text.txt,mail.example.org,587,u,pw9"), 0,
         {QStringLiteral("\nFrom the file\n")}},
        // Ports: 1 to 65535; TLS from the start on 465, or with ssl on a port that is not 25 or 587.
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,65535,u,pw9"), 0,
         {QStringLiteral("smtp://mail.example.org:65535 (STARTTLS required)")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,465,u,pw9"), 0,
         {QStringLiteral("smtps://mail.example.org:465 (TLS from the start)")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,2465,u,pw9,,,,,Ssl=YES"), 0,
         {QStringLiteral("smtps://mail.example.org:2465")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,587,u,pw9,,,,,yes"), 0,
         {QStringLiteral("smtp://mail.example.org:587 (STARTTLS required)")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,70000,u,pw9"), 3,
         {QStringLiteral("Message not sent check parameters")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,0,u,pw9"), 3,
         {QStringLiteral("Message not sent check parameters")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,2x5,u,pw9"), 3,
         {QStringLiteral("Message not sent check parameters")}},
        // HTML when the field says "yes" anywhere, in any case.
        {QStringLiteral("a@x.org,S,K,k@x.org,<p>Hi</p>,mail.example.org,587,u,pw9,,,,SEND AS YES PLEASE"), 0,
         {QStringLiteral("[text/html; charset=UTF-8]\n<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                         "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n<p>Hi</p>\n")}},
        // Attachments: by the current folder; an empty file is attached, a missing one refused.
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,587,u,pw9,none.bin"), 0,
         {QStringLiteral("[attachment none.bin, 0 bytes]")}},
        {QStringLiteral("a@x.org,S,K,k@x.org,B,mail.example.org,587,u,pw9,absent.bin"), 2,
         {QStringLiteral("The attachment absent.bin cannot be found.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.left(120).toStdString());
        QString output;
        EXPECT_EQ(Run({QStringLiteral("--dry-run"), c.line}, &output), c.exitCode) << errors.toStdString();
        // On exit 0 the expected pieces are looked for on standard output; on any other exit they
        // are looked for in the message text on stderr.
        const QString& shown = c.exitCode == 0 ? output : errors;
        for (const QString& piece : c.expected)
            EXPECT_TRUE(shown.contains(piece)) << shown.left(2000).toStdString();
        // Even a dry run must never print the password, whatever the exit status.
        EXPECT_FALSE(output.contains(QLatin1String("pw9")));
    }

    // The settings file: keys anywhere in the key part, "bcc=" before "cc=", lines starting "=" skipped.
    WriteSettings(QStringLiteral("keys.txt"), {QStringLiteral("=to=skipped@x.org"), QStringLiteral("TO=a@x.org"),
                                               QStringLiteral("subject=S = T"), QStringLiteral("fromname=K"),
                                               QStringLiteral("fromemail=k@x.org"), QStringLiteral("msg=B"),
                                               QStringLiteral("server=mail.example.org"), QStringLiteral("port=25"),
                                               QStringLiteral("username=u"), QStringLiteral("password=pw9"),
                                               QStringLiteral("BCC=hidden@x.org"), QStringLiteral("my cc=seen@x.org"),
                                               QStringLiteral("no key here")});
    QString output;
    // "=to=…" starts with "=" and is skipped. "TO=" matches regardless of case. "subject=S = T"
    // keeps everything after the first "=". "my cc=" is found inside its key part, "BCC=" is not
    // taken as "cc", and "no key here" is ignored.
    EXPECT_EQ(Run({QStringLiteral("--dry-run"), QStringLiteral("keys.txt")}, &output), 0) << errors.toStdString();
    // The envelope lists to, then cc, then bcc, while only cc is shown as a header.
    for (const char* piece : {"Envelope to: a@x.org, seen@x.org, hidden@x.org\n", "Subject: S = T\n",
                              "Cc: seen@x.org\n", "User: u (password not shown)"})
        EXPECT_TRUE(output.contains(QLatin1String(piece))) << piece << "\n" << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("pw9")));
    EXPECT_FALSE(output.contains(QLatin1String("skipped")));
}

TEST_F(EmailTest, AnswersHelpAndVersion) {
    for (const char* option : {"--help", "--version"}) {
        QString output;
        EXPECT_EQ(Run({QLatin1String(option)}, &output), 0);
        // --help must begin with the usage line and --version with "email 1.".
        EXPECT_TRUE(output.startsWith(QLatin1String(option) == QLatin1String("--help") ? "Usage: email " : "email 1."))
            << output.toStdString();
    }
}

}  // namespace
}  // namespace kov::test
