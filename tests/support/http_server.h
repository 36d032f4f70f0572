#pragma once
// Starts tests/support/http_server.py on 127.0.0.1 and a free port, for the download tests and
// benchmark. Header only (Qt Core), so that benchmarks can use it without the test libraries. The
// server ends when this object goes (its standard input closes), and by itself when left idle.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kov::test {

class HttpTestServer {
public:
    // With "--tls CERT KEY" among the options the server speaks HTTPS.
    explicit HttpTestServer(const QString& script, const QStringList& options = {})
        : scheme_(options.contains(QStringLiteral("--tls")) ? QStringLiteral("https") : QStringLiteral("http")) {
        process_.start(QStringLiteral("python3"), QStringList{script} + options);
        if (!process_.waitForStarted(10000)) return;
        const QString first = NextLine(20000);
        if (first.startsWith(QLatin1String("port "))) port_ = first.mid(5).toInt();
    }
    ~HttpTestServer() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    QString Url(const QString& path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme_).arg(port_).arg(path);
    }
    // The request lines logged so far, waiting up to timeoutMs for at least count of them.
    QStringList Requests(int count = 0, int timeoutMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (process_.canReadLine())
                requests_ << QString::fromUtf8(process_.readLine()).trimmed();
            if (requests_.size() >= count || clock.elapsed() > timeoutMs) return requests_;
            process_.waitForReadyRead(100);
        }
    }

private:
    QString NextLine(int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < timeoutMs)
            if (!process_.waitForReadyRead(200) && process_.state() == QProcess::NotRunning) break;
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QString scheme_;
    QProcess process_;
    int port_ = 0;
    QStringList requests_;
};

}  // namespace kov::test
