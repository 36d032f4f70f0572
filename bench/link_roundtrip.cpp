// 1,000 linksend= pokes, each a mem0in= command (mem0= inside an item is taken by the memory pass) the client runs, one after the other (each waits until
// the client has run it), against the same lines through a bare local socket pair, waited for the same
// way. Both sides live in this process; runs alternate so that noise falls on both alike.
#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchTools.h"
#include "core/commands/CoreCommands.h"
#include "core/platform/SystemPlatform.h"
#include "core/runtime/Runtime.h"
#include "screen/Links.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"

namespace {

constexpr int kPokes = 1000;
constexpr int kRuns = 5;

struct Side {
    Side() : runtime(platform), screen(runtime) {
        runtime.SetScreen(&screen);
        kov::RegisterCoreCommands(runtime.dispatcher());
        kov::RegisterScreenCommands(runtime.dispatcher(), screen);
        screen.Links().showMessage = [](const QString&) {};
    }
    ~Side() { runtime.SetScreen(nullptr); }
    kov::SystemPlatform platform;
    kov::Runtime runtime;
    kov::ScreenGen screen;
};

// A poke that never arrives ends the run instead of hanging it.
void WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        if (waited.elapsed() > 10000) {
            std::fprintf(stderr, "link_roundtrip: nothing arrived within 10 s\n");
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    QApplication app(argc, argv);

    Side server, client;
    client.runtime.RunCommand(QStringLiteral("linktopic=bench"));
    client.runtime.RunCommand(QStringLiteral("linkcli="));
    server.runtime.RunCommand(QStringLiteral("linkser="));
    client.screen.Links().Tick();
    WaitUntil([&] {
        server.screen.Links().Tick();
        return server.screen.Links().partnerTopic == QLatin1String("bench");
    });
    server.runtime.RunCommand(QStringLiteral("linksetup="));
    server.runtime.RunCommand(QStringLiteral("linkremote=on"));

    QLocalServer bare;
    bare.listen(folder.filePath(QStringLiteral("bare")));
    QLocalSocket sender;
    sender.connectToServer(bare.fullServerName());
    sender.waitForConnected(3000);
    bare.waitForNewConnection(3000);
    QLocalSocket* receiver = bare.nextPendingConnection();
    QString lastLine;
    QObject::connect(receiver, &QLocalSocket::readyRead, [&] {
        while (receiver->canReadLine()) lastLine = QString::fromUtf8(receiver->readLine()).trimmed();
    });

    std::vector<double> ours, reference;
    QElapsedTimer timer;
    for (int run = 0; run < kRuns; ++run) {
        timer.start();
        for (int i = 0; i < kPokes; ++i) {
            const QString expected = QStringLiteral("%1 %2").arg(run).arg(i);
            server.runtime.state().Mem(0) = QStringLiteral("mem0in=@@") + expected;
            server.runtime.RunCommand(QStringLiteral("linksend="));
            WaitUntil([&] { return client.runtime.state().Mem(0) == expected; });
        }
        ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        for (int i = 0; i < kPokes; ++i) {
            const QString line = QStringLiteral("mem0in=@@%1 %2").arg(run).arg(i);
            sender.write((line + QStringLiteral("\r\n")).toUtf8());
            sender.flush();
            WaitUntil([&] { return lastLine == line; });
        }
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double our = bench::Median(ours), ref = bench::Median(reference);
    std::printf("link_roundtrip %.2f ms %.2f ms %.2f\n", our, ref, our / ref);
    return 0;
}
