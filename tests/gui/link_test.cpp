// Process links between two screens of this process over real local sockets, the remote commands on
// the scripted platform.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/text/CommandText.h"
#include "core/commands/CoreCommands.h"
#include "core/runtime/Runtime.h"
#include "screen/LinkTransport.h"
#include "screen/Links.h"
#include "screen/ScreenCommands.h"
#include "screen/ScreenGen.h"
#include "tests/support/ScriptedPlatform.h"

namespace kov::test {
namespace {

namespace link = screen::link;

// Builds a QString from UTF-8 bytes, so the literals in commands and in expectations are read the
// same way.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Polls done and pumps events in slices of up to 20 ms until it holds or ms have passed, returning
// false on timeout. done is checked before any event runs, so a condition that already holds
// returns at once without pumping.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        // The sockets and the link's reads only move inside the event loop; without this pump done
        // could never change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the sockets deliver what they hold, for checks that something did not arrive.
void Settle() {
    // A condition that never holds turns WaitFor into a plain 300 ms event pump; its false result
    // is ignored.
    WaitFor([] { return false; }, 300);
}

// One runtime with its screen; the link messages are collected instead of shown.
struct Side {
    // runtime is built from platform and screen from runtime, so the field order below (platform,
    // runtime, screen) is what makes both references point at constructed objects.
    Side() : runtime(platform), screen(runtime) {
        runtime.SetScreen(&screen);
        RegisterCoreCommands(runtime.dispatcher());
        RegisterScreenCommands(runtime.dispatcher(), screen);
        // Messages go into a list, so tests can compare the exact strings the link produces.
        screen.Links().showMessage = [this](const QString& argument) { messages << argument; };
    }
    // Runs before any member is destroyed, so the runtime never holds the screen's pointer while
    // screen, declared last and destroyed first, goes away.
    ~Side() { runtime.SetScreen(nullptr); }
    void Run(const QString& command) { runtime.RunCommand(command); }
    // A reference, so tests can write a slot as well as read it, for example to load Mem(0) with
    // the text linksend= sends.
    QString& Mem(int n) { return runtime.state().Mem(n); }

    ScriptedPlatform platform;
    Runtime runtime;
    ScreenGen screen;
    QStringList messages;
};

// The message text the link produces: for example Timed("x", "T") gives "x;1;T;2.8;9000;800;|".
QString Timed(const QString& text, const QString& title) {
    return text + Q(";1;") + title + Q(";2.8;9000;800;|");
}

// A private socket folder for every test.
class LinkTest : public ::testing::Test {
protected:
    // folder_ is declared first, so it already exists when its path replaces XDG_RUNTIME_DIR. The
    // caller's value is kept in saved_ for the destructor.
    LinkTest() : saved_(qgetenv("XDG_RUNTIME_DIR")) { qputenv("XDG_RUNTIME_DIR", folder_.path().toUtf8()); }
    // Puts the saved value back while folder_ still exists; the folder is removed after this body
    // runs.
    ~LinkTest() override { qputenv("XDG_RUNTIME_DIR", saved_); }

    // The client announces itself and the server takes it on their ticks.
    static bool Announce(Side& client, Side& server) {
        // The client's own tick sends the announcement; the server only takes it on its ticks,
        // which is why they run inside the wait loop.
        client.screen.Links().Tick();
        return WaitFor([&] {
            server.screen.Links().Tick();
            // Succeeds once the server's partner topic equals the second bar-separated field of
            // the client's partner address. For example, "prog|a topic" gives "a topic".
            return server.screen.Links().partnerTopic == client.screen.Links().PartnerAddress().section('|', 1);
        });
    }

    // A server and a client on the topic, linked.
    void Link(Side& server, Side& client, const QString& topic) {
        // The order matters. The topic is set first so the client announces on it, and linksetup=
        // comes only after the server has taken the announcement; setup without a client gives a
        // connect error.
        client.Run(Q("linktopic=") + topic);
        client.Run(Q("linkcliset="));
        server.Run(Q("linkserset="));
        // An ASSERT in a void helper only returns from Link. The calling test goes on and fails on
        // its later checks instead.
        ASSERT_TRUE(Announce(client, server));
        server.Run(Q("linksetup="));
    }

    QTemporaryDir folder_;
    QByteArray saved_;
};

TEST_F(LinkTest, LinkedServerRunsTwoLinesOnTheClientInOrder) {
    Side server, client;
    // Set beforehand so the last checks can show the link neither writes nor replaces the user's
    // clipboard.
    client.platform.clipboard = Q("what the user copied");
    Link(server, client, Q("a topic/with blanks"));
    const QString app = client.screen.Links().ownApplication;
    EXPECT_EQ(client.messages, QStringList({Timed(Q("a topic/with blanks is the new LinkTopic."), Q("Client LinkTopic")),
                                            Timed(app + Q("|a topic/with blanks is set as client."), Q("Client ID"))}));
    EXPECT_EQ(server.messages.value(0), Timed(server.screen.Links().OwnAddress() + Q(" is set as server."), Q("Server ID")));
    // On the server, linkclilink= writes the linked client's topic into Mem(0).
    server.Run(Q("linkclilink="));
    EXPECT_EQ(server.Mem(0), Q("a topic/with blanks"));

    // The second line reads what the first wrote.
    server.Mem(0) = Q("mvarin=1;@@one\r\nmvarin=2;@@mem1 two");
    server.Run(Q("linksend="));
    // Mem(2) is written by the last line, so waiting on it also covers the first.
    ASSERT_TRUE(WaitFor([&] { return !client.Mem(2).isEmpty(); }));
    EXPECT_EQ(client.Mem(1), Q("one"));
    EXPECT_EQ(client.Mem(2), Q("one two"));
    // received holds the whole poke, with a CRLF added after its last line.
    EXPECT_EQ(client.screen.Links().received, Q("mvarin=1;@@one\r\nmvarin=2;@@mem1 two\r\n"));
    EXPECT_TRUE(client.platform.CallsTo(Q("SetClipboard")).isEmpty());
    EXPECT_EQ(client.platform.clipboard, Q("what the user copied"));
}

// Pokes run as they arrive; one that comes while an earlier one waits for events runs after it,
// without a further poke to wake it.
TEST_F(LinkTest, PokeArrivingWhileAnotherRunsIsRunNext) {
    Side server, client;
    Link(server, client, Q("nested"));
    QStringList order;
    // The client's handler for the first poke sends a second poke and pumps events before it
    // returns, so the second arrives while the first is still running.
    client.runtime.dispatcher().RegisterExtraCommand(Q("waitevents="), [&](Runtime&, const Command&) {
        order << Q("first");
        server.Mem(0) = Q("mvarin=2;@@second");
        server.Run(Q("linksend="));
        Settle();
        order << Q("first done");
    });
    server.Mem(0) = Q("waitevents=");
    server.Run(Q("linksend="));
    // After the handler returns nothing is sent again. Mem(2) can only fill if the queued poke is
    // picked up by itself; on timeout the recorded order is printed.
    ASSERT_TRUE(WaitFor([&] { return client.Mem(2) == Q("second"); }, 3000)) << order.join(',').toStdString();
    EXPECT_EQ(order, QStringList({Q("first"), Q("first done")}));
}

TEST_F(LinkTest, OnlyAServerWithItsSwitchOnSends) {
    Side server, client;
    Link(server, client, Q("switch"));
    const struct {
        const char* setup;
        Side* sender;
        bool arrives;
    } cases[] = {
        {"linkremote=off", &server, false},
        {"linkremote=on", &client, false},  // a client does not send
        {"linkremote=on", &server, true},
    };
    // Starts at 3 so each case writes its own slot, apart from the slots the other tests use.
    int n = 3;
    for (const auto& c : cases) {
        c.sender->Run(Q(c.setup));
        c.sender->Mem(0) = QStringLiteral("mvarin=%1;@@sent").arg(n);
        c.sender->Run(Q("linksend="));
        Settle();
        EXPECT_EQ(client.Mem(n) == Q("sent"), c.arrives) << c.setup;
        ++n;
    }
    // The linkremote= switches add no messages: the server keeps its one "set as server" and the
    // client its two from Link.
    EXPECT_TRUE(server.messages.size() == 1 && client.messages.size() == 2);
}

TEST_F(LinkTest, ServerTakesAnAnnouncementFromTheClipboardOnce) {
    Side server;
    // Only a server looks at the clipboard on its tick. The announcement is found after leading
    // noise, and its bar fields give the client's name and topic.
    server.Run(Q("linkser="));
    server.platform.clipboard = Q("noise KovClient|other prog|top ic");
    server.screen.Links().Tick();
    server.Run(Q("linkcliname="));
    EXPECT_EQ(server.Mem(0), Q("other prog"));
    server.Run(Q("linkclilink="));
    EXPECT_EQ(server.Mem(0), Q("top ic"));
    // Set by hand since: the same clipboard text is not taken again; one without a bar never.
    server.Run(Q("linktopic=mine"));
    for (const char* clip : {"noise KovClient|other prog|top ic", "KOVCLIENT|nobar"}) {
        server.platform.clipboard = Q(clip);
        server.screen.Links().Tick();
        EXPECT_EQ(server.screen.Links().partnerTopic, Q("mine")) << clip;
    }
    // The server reads the clipboard but never calls SetClipboard.
    EXPECT_TRUE(server.platform.CallsTo(Q("SetClipboard")).isEmpty());
}

// Plays the server by hand: takes the client's announcement at the rendezvous and connects with
// its token, so tests can send any bytes.
struct HandServer {
    explicit HandServer(Side& client) {
        // UserAccessOption limits the rendezvous socket to the current user. The client's tick
        // connects to RendezvousPath, where this listens.
        rendezvous.setSocketOptions(QLocalServer::UserAccessOption);
        listening = rendezvous.listen(link::RendezvousPath());
        client.screen.Links().Tick();
        // The client's side of the sockets moves only while events run.
        if (!WaitFor([&] { return rendezvous.hasPendingConnections(); })) return;
        QLocalSocket* in = rendezvous.nextPendingConnection();
        QByteArray bytes;
        // Reads until the client closes its side, since the whole announcement is only known once
        // the connection ends. The extra readAll picks up bytes that came in with the disconnect.
        WaitFor([&] {
            bytes += in->readAll();
            return in->state() == QLocalSocket::UnconnectedState;
        });
        bytes += in->readAll();
        // Closing frees the rendezvous path, so a second HandServer can listen on it again, as in
        // BadPokesNeitherCrashNorHang.
        rendezvous.close();
        // The token and then the address are cut from the announcement at fixed offsets; the
        // address is everything after them.
        token = bytes.mid(5, link::kTokenSize);
        address = QString::fromUtf8(bytes.mid(5 + link::kTokenSize + 10));
        socket.connectToServer(link::SocketPath(address));
        // Blocks for up to 3 s without running the event loop; the client accepts when its events
        // next run.
        socket.waitForConnected(3000);
    }
    void Send(const QByteArray& bytes) {
        socket.write(bytes);
        // flush pushes the bytes out now rather than on a later pass of the event loop.
        socket.flush();
    }
    QLocalServer rendezvous;
    QLocalSocket socket;
    bool listening = false;
    QByteArray token;
    QString address;
};

TEST_F(LinkTest, ClientRunsOnlyWhatTheServerWithItsTokenSends) {
    Side client;
    client.Run(Q("linktopic=guarded"));
    client.Run(Q("linkcli="));
    HandServer hand(client);
    ASSERT_TRUE(hand.listening);
    ASSERT_EQ(hand.token.size(), link::kTokenSize);
    // Strangers: no hello, a wrong token. Their connections are dropped and nothing runs.
    for (const QByteArray& first : {link::Frame(link::kPoke, "mvarin=1;@@stranger"),
                                    link::Frame(link::kHello, QByteArray(link::kTokenSize, 'f'))}) {
        QLocalSocket stranger;
        stranger.connectToServer(link::SocketPath(hand.address));
        ASSERT_TRUE(stranger.waitForConnected(3000));
        // Each stranger also sends a poke that would write Mem(1), so an empty Mem(1) at the end
        // shows neither ran.
        stranger.write(first + link::Frame(link::kPoke, "mvarin=1;@@stranger"));
        stranger.flush();
        EXPECT_TRUE(WaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
    }
    // Hello and poke go out in one write. The client must split the frames and check the token
    // before it runs the poke.
    hand.Send(link::Frame(link::kHello, hand.token) + link::Frame(link::kPoke, "mvarin=2;@@linked"));
    ASSERT_TRUE(WaitFor([&] { return client.Mem(2) == Q("linked"); }));
    EXPECT_TRUE(client.Mem(1).isEmpty());
}

TEST_F(LinkTest, BadPokesNeitherCrashNorHang) {
    Side client;
    client.Run(Q("linktopic=bad input"));
    client.Run(Q("linkcli="));
    HandServer hand(client);
    ASSERT_TRUE(hand.socket.state() == QLocalSocket::ConnectedState);
    hand.Send(link::Frame(link::kHello, hand.token));

    // The value alone is 1 MB, far longer than the cut a command list gets.
    const QByteArray big = "mvarin=1;@@" + QByteArray(1024 * 1024, 'x');
    QByteArray many;
    // 10000 lines each overwrite Mem(2), so the final "9999" shows the last line of the long list
    // ran.
    for (int i = 0; i < 10000; ++i) many += "mvarin=2;@@" + QByteArray::number(i) + "\r\n";
    hand.Send(link::Frame(link::kPoke, big));
    hand.Send(link::Frame(link::kPoke, many));
    // The explicit length of 32 keeps the embedded NUL. Without it the array would stop at "a",
    // and the mvarin=4 line would never be sent.
    hand.Send(link::Frame(link::kPoke, QByteArray("mvarin=3;@@a\0b\r\nmvarin=4;@@after", 32)));
    // The wait is long because the 1 MB value and the 10000 lines run before the last poke.
    ASSERT_TRUE(WaitFor([&] { return client.Mem(4) == Q("after"); }, 60000));
    // A command list is cut at its longest length before it runs, so the 1 MB value arrives cut.
    EXPECT_EQ(client.Mem(1).size(), kSplitListCut - QStringLiteral("mvarin=1;@@").size());
    EXPECT_EQ(client.Mem(2), Q("9999"));
    // Only the "a" before the NUL is checked; what the slot holds after it is left open.
    EXPECT_TRUE(client.Mem(3).startsWith(Q("a")));

    // A frame longer than any poke drops the connection; a peer gone mid-frame leaves nothing run.
    QByteArray tooLong(4, '\xff');
    hand.Send(tooLong);
    EXPECT_TRUE(WaitFor([&] { return hand.socket.state() == QLocalSocket::UnconnectedState; }));
    // After the drop the client announces again on its next tick, so a new hand server can take
    // it.
    HandServer second(client);
    // Only the first 12 bytes of the poke frame are sent before the socket is aborted.
    second.Send(link::Frame(link::kHello, second.token) + link::Frame(link::kPoke, "mvarin=5;@@half").left(12));
    second.socket.abort();
    Settle();
    EXPECT_TRUE(client.Mem(5).isEmpty());
    // Run directly, to show the client still executes commands after the broken connection.
    client.Run(Q("mvarin=6;@@still answering"));
    EXPECT_EQ(client.Mem(6), Q("still answering"));
}

TEST_F(LinkTest, SecondClientOnATopicIsRefused) {
    Side first, second;
    first.Run(Q("linktopic=shared"));
    first.Run(Q("linkcli="));
    second.Run(Q("linktopic=shared"));
    // Clears the topic message, so only what linkcli= says is counted.
    second.messages.clear();
    second.Run(Q("linkcli="));
    ASSERT_EQ(second.messages.size(), 1);
    EXPECT_TRUE(second.messages[0].startsWith(Q("Connect error 285\nerror = "))) << second.messages[0].toStdString();
    EXPECT_TRUE(second.messages[0].endsWith(Timed(Q(""), Q("Connect/File Error"))));
    // Ticking the refused client must add nothing; the count is checked again at the end.
    second.screen.Links().Tick();  // no message on ticks

    Side server;
    server.Run(Q("linkserset="));
    ASSERT_TRUE(Announce(first, server));
    // The server links to the first client; the refused second one neither receives the poke nor
    // shows a new message.
    server.Run(Q("linksetup="));
    server.Mem(0) = Q("mvarin=1;@@to the first");
    server.Run(Q("linksend="));
    ASSERT_TRUE(WaitFor([&] { return first.Mem(1) == Q("to the first"); }));
    EXPECT_EQ(second.messages.size(), 1);
}

TEST_F(LinkTest, SetupWithoutAClientAndSendWithoutSetupSayConnectError) {
    Side server;
    server.Run(Q("linkser="));
    server.Run(Q("linktopic=nobody"));
    server.messages.clear();
    // No client has announced on "nobody", so setup fails, and the send that follows fails too
    // because setup did not happen.
    server.Run(Q("linksetup="));
    server.Mem(0) = Q("mem1=x");
    server.Run(Q("linksend="));
    ASSERT_EQ(server.messages.size(), 2);
    EXPECT_TRUE(server.messages[0].startsWith(Q("Connect error 282\nerror = ")));
    EXPECT_TRUE(server.messages[1].startsWith(Q("Connect error 286\nerror = ")));
}

TEST_F(LinkTest, TopicIsAskedForUnlessGiven) {
    const struct {
        const char* command;
        const char* answer;  // nullptr: no question
        const char* topic;
        const char* message;
    } cases[] = {
        {"linktopic=", "", "start", "Current start is retained.;1;Client LinkTopic"},
        {"linktopic=x", "new one", "new one", "new one is the new LinkTopic.;1;Client LinkTopic"},
        {"linktopic=  given  ", nullptr, "given", "given is the new LinkTopic.;1;Client LinkTopic"},
    };
    for (const auto& c : cases) {
        Side side;
        side.Run(Q("linktopic=start"));
        side.messages.clear();
        // Gives the scripted input box its reply before the command asks.
        if (c.answer) side.platform.Answer(Q(c.answer));
        side.Run(Q(c.command));
        EXPECT_EQ(side.platform.CallsTo(Q("InputBox")).size(), c.answer ? 1 : 0) << c.command;
        if (c.answer) {
            EXPECT_TRUE(side.platform.CallsTo(Q("InputBox"))[0].contains(
                Q("start is the current LinkTopic. Enter a new Link Topic")));
        }
        side.Run(Q("linkclilink="));
        EXPECT_EQ(side.Mem(0), Q(c.topic)) << c.command;
        EXPECT_EQ(side.messages, QStringList{Q(c.message) + Q(";2.8;9000;800;|")}) << c.command;
        // linkserlink= gives ownApplication whatever the topic was set to.
        side.Run(Q("linkserlink="));
        EXPECT_EQ(side.Mem(0), side.screen.Links().ownApplication) << "the topic at start";
    }
}

TEST_F(LinkTest, RemoteProgramStartsAndEndsByIdTitleOnlyWithoutOne) {
    Side side;
    side.Run(Q("remotex=no-such-program-here --flag"));
    // An unknown program gives the "doesn't exist" message, and the platform is never asked to
    // start it.
    EXPECT_EQ(side.messages, QStringList{Timed(Q("no-such-program-here doesn't exist, aborting."), Q("No File"))});
    EXPECT_TRUE(side.platform.CallsTo(Q("StartProgramWithId")).isEmpty());

    side.Run(Q("remotex=sleep 30"));
    ASSERT_EQ(side.platform.CallsTo(Q("StartProgramWithId")).size(), 1);
    // The program and its argument reach the platform joined by bars, with "normal" after them.
    EXPECT_TRUE(side.platform.CallsTo(Q("StartProgramWithId"))[0].contains(Q("sleep|30|normal")));
    // The started program's id becomes the remote title, and remotek= ends that process tree by
    // it.
    EXPECT_EQ(side.screen.Links().remoteTitle, Q("4242"));
    side.Run(Q("remotek="));
    side.Run(Q("remotek="));  // ended already: nothing more
    EXPECT_EQ(side.platform.CallsTo(Q("End")), QStringList{Q("EndProcessTree|4242")});

    // A title alone: the window's program, and only with a title of two characters or more.
    side.Run(Q("remotetitle=x"));
    side.Run(Q("remotek="));
    // The blanks are trimmed, and "Editor" is ended as a window program.
    side.Run(Q("remotetitle=  Editor "));
    side.Run(Q("remotek="));
    EXPECT_EQ(side.platform.CallsTo(Q("End")), QStringList({Q("EndProcessTree|4242"), Q("EndWindowProgram|Editor")}));
}

TEST_F(LinkTest, RemoteKeysGoToTheTitledWindowAskingWhenItIsGone) {
    Side side;
    // The only window is "Renamed", so "Editor" is gone when keys are sent.
    side.platform.windowTitles = QStringList{Q("Renamed")};
    side.Run(Q("remotetitle=Editor"));
    side.platform.Answer(Q("Renamed"));
    // The first attempt goes to "Editor". When it fails, the user's answer "Renamed" gets the same
    // keys and becomes the new title.
    side.Run(Q("remotea=^s{ENTER}"));
    EXPECT_EQ(side.platform.CallsTo(Q("ActivateAndType")),
              QStringList({Q("ActivateAndType|Editor|^s{ENTER}"), Q("ActivateAndType|Renamed|^s{ENTER}")}));
    EXPECT_EQ(side.screen.Links().remoteTitle, Q("Renamed"));
    // An empty answer ends the command.
    side.Run(Q("remotetitle=Gone"));
    side.platform.Answer(Q(""));
    side.Run(Q("remotea=abc"));
    // The only added call is the one to "Gone"; the empty answer stops the retry.
    EXPECT_EQ(side.platform.CallsTo(Q("ActivateAndType")).size(), 3);
    // Minimised: nothing is sent.
    side.screen.Window()->showMinimized();
    // The check only runs where the window system really minimised the window.
    if (side.screen.Window()->isMinimized()) {
        side.Run(Q("remotea=abc"));
        EXPECT_EQ(side.platform.CallsTo(Q("ActivateAndType")).size(), 3);
    }
}

}  // namespace
}  // namespace kov::test
