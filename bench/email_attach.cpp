// A message with a 20 MB attachment to a local SMTP server (STARTTLS, AUTH): email against curl's
// own SMTP upload of the same message, in the same run, to the same server.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/BenchTools.h"

namespace {

constexpr int kRuns = 3;
// 20 MiB is 20,971,520 bytes, a multiple of 4, so fillRange's quint32 words cover every byte.
constexpr qsizetype kAttachmentBytes = 20 * 1024 * 1024;

QByteArray Quoted(const QString& text) { return "'" + QFile::encodeName(text) + "'"; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString bin = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QCoreApplication::applicationDirPath() + QLatin1String("/../bin"))
                            .absolutePath();
    // The server script is found from this source file's own path, so it must still be where the
    // source was built.
    const QString script =
        QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../tests/support/smtp_server.py"));
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    // Working in the temporary folder makes certs, big.bin, mail.txt and the server's out folder
    // all relative to it, which the mail settings and both command lines rely on.
    QDir::setCurrent(folder.path());
    if (QProcess::execute(python, {script, QStringLiteral("certs"), QStringLiteral("certs")}) != 0) {
        std::fprintf(stderr, "email_attach: no test certificates (openssl)\n");
        return 1;
    }

    QFile attachment(QStringLiteral("big.bin"));
    if (!attachment.open(QIODevice::WriteOnly)) return 1;
    QByteArray bytes(kAttachmentBytes, Qt::Uninitialized);
    // A fixed seed gives the same attachment bytes on every benchmark run.
    QRandomGenerator random(20);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    attachment.write(bytes);
    attachment.close();

    QProcess server;
    // The server's error output is forwarded to ours, while its standard output stays readable for
    // the port line.
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(python, {script, QStringLiteral("serve"), QStringLiteral("--certs"), QStringLiteral("certs"),
                          QStringLiteral("--out"), QStringLiteral("out"), QStringLiteral("--raw"), QStringLiteral("--lifetime"),
                          QStringLiteral("600")});
    int port = 0;
    QElapsedTimer wait;
    wait.start();
    // Polls in 200 ms steps for up to 30 seconds, stopping early if the server process ends.
    while (port == 0 && wait.elapsed() < 30000 && server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(200);
        // Skips the first five bytes of the trimmed line and reads the rest as the port; a line
        // that does not parse gives 0, so waiting continues.
        if (server.canReadLine()) port = server.readLine().trimmed().mid(5).toInt();
    }
    if (port == 0) {
        std::fprintf(stderr, "email_attach: the SMTP server did not start\n");
        return 1;
    }

    // key=value lines with CRLF ends, the port just found written in; the email program reads this
    // file.
    QFile settings(QStringLiteral("mail.txt"));
    if (!settings.open(QIODevice::WriteOnly)) return 1;
    settings.write("to=ann@example.com\r\nsubject=Figures\r\nfromname=Kov\r\nfromemail=kov@example.org\r\n"
                   "msg=The figures are attached.\r\nserver=127.0.0.1\r\nport=" +
                   QByteArray::number(port) +
                   "\r\nusername=kovuser\r\npassword=kovsecret\r\nattach=big.bin\r\n");
    settings.close();

    // The test CA goes to ours as SSL_CERT_FILE and to curl as --cacert, so both check the server
    // against the same certificate.
    const QByteArray ca = Quoted(folder.filePath(QStringLiteral("certs/ca.pem")));
    const QByteArray ours = "KOV_BATCH=1 KOV_HOME=. SSL_CERT_FILE=" + ca + " " +
                            Quoted(bin + QLatin1String("/email")) + " mail.txt 2>/dev/null";
    // curl builds the same message by hand: the three headers, a quoted-printable text part and
    // the attachment in base64, with --ssl-reqd requiring STARTTLS.
    const QByteArray reference =
        "curl -sS --ssl-reqd --cacert " + ca + " smtp://127.0.0.1:" + QByteArray::number(port) +
        " --mail-from kov@example.org --mail-rcpt ann@example.com -u kovuser:kovsecret"
        " -H 'Subject: Figures' -H 'From: Kov<kov@example.org>' -H 'To: ann@example.com'"
        " -F '=The figures are attached.;type=text/plain;encoder=quoted-printable'"
        " -F '=@big.bin;encoder=base64' >/dev/null";

    std::vector<double> our, ref;
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        const int status = bench::RunShell(ours);
        our.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        const int refStatus = bench::RunShell(reference);
        ref.push_back(timer.nsecsElapsed() / 1e6);
        // Both times are recorded before the statuses are checked, and one failed send on either
        // side ends the benchmark.
        if (status != 0 || refStatus != 0) {
            std::fprintf(stderr, "email_attach: a send failed (ours %d, curl %d)\n", status, refStatus);
            return 1;
        }
    }
    server.closeWriteChannel();
    // Gives the server ten seconds to finish after its input is closed, then kills it.
    if (!server.waitForFinished(10000)) server.kill();
    const double o = bench::Median(our), r = bench::Median(ref);
    std::printf("email_attach %.2f ms %.2f ms %.2f\n", o, r, o / r);
    return 0;
}
