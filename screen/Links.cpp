#include "screen/Links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include "core/platform/Platform.h"
#include "core/runtime/Files.h"
#include "core/runtime/Runtime.h"
#include "core/runtime/Trace.h"
#include "core/text/Number.h"
#include "screen/LinkTransport.h"
#include "screen/ScreenGen.h"
#include "screen/TimedMessage.h"

namespace kov {

namespace screen {

namespace {

const QLatin1String kAnnouncementMark("KOVCLIENT|");

// A failing step of a link or remote command: shown as "Connect error", and the command ends.
struct LinkError {
    int number;
    QString description;
};

QString ProgramTitle() {
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return name.isEmpty() ? QStringLiteral("kov") : name;
}

}  // namespace

LinkState::LinkState(ScreenGen& screen) : QObject(screen.Window()), screen_(screen) {
    ownApplication = ProgramTitle();
    const QString process = QFileInfo(screen.runtime().state().processName).completeBaseName();
    ownTopic = process.isEmpty() ? ownApplication : process;
    startTopic = ownTopic;
    partnerApplication = ownApplication;
    partnerTopic = ownTopic;
    ScreenGen* target = &screen;
    showMessage = [target](const QString& argument) { RunTimedMessage(*target, argument); };
    QObject::connect(screen.LinkTimer(), &QTimer::timeout, this, [this] { Tick(); });
}

LinkState::~LinkState() {
    // What linksend= handed over reaches the client even when the server ends right after.
    if (partner_ && partner_->state() == QLocalSocket::ConnectedState) partner_->waitForBytesWritten(2000);
}

void LinkState::Message(const QString& text, const QString& title) {
    showMessage(text + QStringLiteral(";1;") + title + QStringLiteral(";2.8;9000;800;|"));
}

void LinkState::ShowError(int number, const QString& description) {
    Message(QStringLiteral("Connect error %1\nerror = %2").arg(number).arg(description),
            QStringLiteral("Connect/File Error"));
}

void LinkState::BecomeServer() {
    role = Role::Server;
    if (listener_) {
        listener_->close();
        listeningAt_.clear();
    }
    if (rendezvous_ && rendezvous_->isListening()) return;
    if (!rendezvous_) {
        rendezvous_ = new QLocalServer(this);
        QObject::connect(rendezvous_, &QLocalServer::newConnection, this, [this] { AcceptAnnouncement(); });
    }
    // Another server may hold the rendezvous; announcements on the clipboard still reach this one.
    if (link::Listen(*rendezvous_, link::RendezvousPath()) != link::ListenResult::Listening)
        KOV_TRACE(QStringLiteral("link: rendezvous held elsewhere, the clipboard only"));
}

void LinkState::BecomeClient() {
    role = Role::Client;
    if (rendezvous_) rendezvous_->close();
    if (token_.isEmpty()) token_ = link::NewToken();
    Relisten();
}

void LinkState::Relisten() {
    if (role != Role::Client) return;
    const QString address = PartnerAddress();
    if (listener_ && listener_->isListening() && listeningAt_ == address) return;
    if (!listener_) {
        listener_ = new QLocalServer(this);
        QObject::connect(listener_, &QLocalServer::newConnection, this, [this] { AcceptLinkConnection(); });
    }
    listener_->close();
    listeningAt_.clear();
    switch (link::Listen(*listener_, link::SocketPath(address))) {
        case link::ListenResult::Listening:
            listeningAt_ = address;
            return;
        case link::ListenResult::Taken:
            throw LinkError{285, address + QStringLiteral(" is linked by another client")};
        case link::ListenResult::Failed:
            throw LinkError{286, QStringLiteral("No link can be opened as ") + address};
    }
}

bool LinkState::ConnectToPartner() {
    if (partner_) partner_->deleteLater();
    auto* socket = new QLocalSocket(this);
    partner_ = socket;
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The client says nothing back; what it might send is dropped.
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
    socket->connectToServer(link::SocketPath(PartnerAddress()));
    if (!socket->waitForConnected(3000)) {
        const auto error = socket->error();
        socket->deleteLater();
        // A time-out ends the command silently.
        if (error == QLocalSocket::SocketTimeoutError) return false;
        throw LinkError{282, QStringLiteral("No program answers on the link ") + PartnerAddress()};
    }
    socket->write(link::Frame(link::kHello, token_));
    socket->flush();
    return true;
}

void LinkState::Poke(const QString& text) {
    if (!partner_ || partner_->state() != QLocalSocket::ConnectedState)
        throw LinkError{286, QStringLiteral("No link to ") + PartnerAddress() + QStringLiteral(" is set up")};
    partner_->write(link::Frame(link::kPoke, text.toUtf8()));
    partner_->flush();
}

void LinkState::RunLinkText() {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = (screen_.LinkText() + QLatin1Char('\n')).split(lineBreak);
    Runtime& runtime = screen_.runtime();
    for (const QString& line : lines) {
        if (runtime.state().quitting) return;
        if (!line.trimmed().isEmpty()) runtime.RunCommandList(line);
    }
}

void LinkState::AcceptLinkConnection() {
    while (QLocalSocket* socket = listener_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            peers_.remove(socket);
            socket->deleteLater();
        });
        if (!link::SameUser(*socket)) {
            socket->abort();
            continue;
        }
        peers_.insert(socket, link::PeerReader());
        QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadPeer(socket); });
        if (socket->bytesAvailable() > 0) ReadPeer(socket);
    }
}

void LinkState::ReadPeer(QLocalSocket* socket) {
    // Pokes run here, at once. A command may wait for events, and while its own readyRead is being
    // handled the socket announces nothing more: what came meanwhile is read after the run.
    const QPointer<QLocalSocket> alive(socket);
    while (TakePeerFrames(socket)) {
        Drain();
        if (draining_ || !alive || alive->bytesAvailable() == 0) return;
    }
}

bool LinkState::TakePeerFrames(QLocalSocket* socket) {
    auto it = peers_.find(socket);
    if (it == peers_.end()) return false;
    if (!it->Take(socket->readAll(), token_, &pokes_)) {
        peers_.erase(it);
        socket->abort();
    }
    return true;
}

void LinkState::Drain() {
    // Commands a poke runs may wait for events, and more pokes may come meanwhile: one loop runs
    // them all, in order.
    if (draining_) return;
    draining_ = true;
    while (!pokes_.isEmpty() && !screen_.runtime().state().quitting) {
        received = pokes_.takeFirst();
        screen_.SetLinkText(received);
        if (role != Role::Server) RunLinkText();
    }
    draining_ = false;
}

void LinkState::AcceptAnnouncement() {
    while (QLocalSocket* socket = rendezvous_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!link::SameUser(*socket)) {
            socket->abort();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        const auto read = [this, socket, buffer] {
            buffer->append(socket->readAll());
            QByteArray token;
            QString text;
            const link::AnnouncementRead read = link::ReadAnnouncement(*buffer, &token, &text);
            if (read == link::AnnouncementRead::More) return;
            if (read == link::AnnouncementRead::Announced) TakeAnnouncement(text, token);
            socket->disconnectFromServer();
        };
        QObject::connect(socket, &QLocalSocket::readyRead, this, read);
        if (socket->bytesAvailable() > 0) read();
    }
}

void LinkState::TakeAnnouncement(const QString& text, const QByteArray& token) {
    const QString address = link::AnnouncedAddress(text);
    if (address.isEmpty()) return;
    pendingAddress_ = address;
    pendingToken_ = token;
    hasPending_ = true;
}

void LinkState::Announce() {
    if (announcer_) {
        announcer_->abort();
        announcer_->deleteLater();
    }
    auto* socket = new QLocalSocket(this);
    announcer_ = socket;
    const QByteArray frame =
        link::Frame(link::kAnnouncement, token_ + (kAnnouncementMark + PartnerAddress()).toUtf8());
    QObject::connect(socket, &QLocalSocket::connected, socket, [socket, frame] {
        socket->write(frame);
        socket->flush();
        socket->disconnectFromServer();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // No server yet: the next tick tries again.
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
    socket->connectToServer(link::RendezvousPath());
}

void LinkState::Tick() {
    try {
        if (role == Role::Client) {
            Relisten();
            Announce();
        } else if (role == Role::Server) {
            if (!rendezvous_ || !rendezvous_->isListening()) BecomeServer();
            if (!hasPending_) {
                // An announcement put on the clipboard counts once, when it appears.
                const QString clipboard = screen_.platform().ClipboardText();
                if (clipboard != clipboardSeen_) {
                    clipboardSeen_ = clipboard;
                    TakeAnnouncement(clipboard, QByteArray());
                }
            }
            if (hasPending_) {
                hasPending_ = false;
                const qsizetype bar = pendingAddress_.indexOf(QLatin1Char('|'));
                partnerApplication = pendingAddress_.left(bar);
                partnerTopic = pendingAddress_.mid(bar + 1);
                token_ = pendingToken_;
            }
        }
    } catch (const LinkError& error) {
        // Said once, when the address was first refused, not on every tick.
        KOV_TRACE(QStringLiteral("link tick: ") + error.description);
    }
}

}  // namespace screen

namespace {

using screen::LinkState;
using Role = LinkState::Role;

// Runs a link step; a failing one shows its error and ends the command.
template <typename Step>
void Guarded(ScreenGen& screen, Step step) {
    try {
        step(screen.Links());
    } catch (const screen::LinkError& error) {
        screen.Links().ShowError(error.number, error.description);
    }
}

void SetServer(ScreenGen& screen, const Command&) {
    Guarded(screen, [](LinkState& link) { link.BecomeServer(); });
}
void SetClient(ScreenGen& screen, const Command&) {
    Guarded(screen, [](LinkState& link) { link.BecomeClient(); });
}

void SetRemote(ScreenGen& screen, const Command& command) {
    if (command.argument == QLatin1String("on")) screen.Links().remote = true;
    if (command.argument == QLatin1String("off")) screen.Links().remote = false;
}

void SetTimer(ScreenGen& screen, const Command& command) {
    screen.Links();  // the timer's ticks go to the link state from now on
    if (ReadNumber(command.argument) != 0)
        screen.LinkTimer()->start();
    else
        screen.LinkTimer()->stop();
}

void SetServerUp(ScreenGen& screen, const Command&) {
    Guarded(screen, [](LinkState& link) { link.BecomeServer(); });
    screen.Links().remote = true;
    screen.LinkTimer()->start();
}

void SetClientUp(ScreenGen& screen, const Command&) {
    Guarded(screen, [](LinkState& link) { link.BecomeClient(); });
    LinkState& link = screen.Links();
    link.remote = true;
    screen.LinkTimer()->start();
    link.Message(link.PartnerAddress() + QStringLiteral(" is set as client."), QStringLiteral("Client ID"));
}

void SetUp(ScreenGen& screen, const Command&) {
    Guarded(screen, [](LinkState& link) {
        if (link.role != Role::Server) return;
        link.remote = true;
        if (!link.ConnectToPartner()) return;
        link.Message(link.OwnAddress() + QStringLiteral(" is set as server."), QStringLiteral("Server ID"));
    });
}

void Send(ScreenGen& screen, const Command&) {
    Guarded(screen, [&screen](LinkState& link) {
        if (link.role != Role::Server || !link.remote) return;
        const QString text = screen.runtime().state().Mem(0) + QStringLiteral("\r\n");
        screen.SetLinkText(text);
        link.Poke(text);
    });
}

void RunReceived(ScreenGen& screen, const Command&) {
    Guarded(screen, [](LinkState& link) {
        if (link.role != Role::Server) link.RunLinkText();
    });
}

void ChangeTopic(ScreenGen& screen, const Command& command) {
    Guarded(screen, [&screen, &command](LinkState& link) {
        QString topic = command.argument.trimmed();
        if (topic.size() < 2) {
            const auto answer = screen.platform().InputBox(
                link.ownTopic + QStringLiteral(" is the current LinkTopic. Enter a new Link Topic"),
                QStringLiteral("Link Topic"), QString());
            if (!answer || answer->isEmpty()) {
                link.Message(QStringLiteral("Current ") + link.partnerTopic + QStringLiteral(" is retained."),
                             QStringLiteral("Client LinkTopic"));
                return;
            }
            topic = *answer;
        }
        link.ownTopic = topic;
        link.partnerTopic = topic;
        link.Relisten();
        link.Message(topic + QStringLiteral(" is the new LinkTopic."), QStringLiteral("Client LinkTopic"));
    });
}

void PartnerName(ScreenGen& screen, const Command&) {
    screen.runtime().state().Mem(0) = screen.Links().partnerApplication;
}
void PartnerTopic(ScreenGen& screen, const Command&) {
    screen.runtime().state().Mem(0) = screen.Links().partnerTopic;
}
void OwnName(ScreenGen& screen, const Command&) {
    screen.runtime().state().Mem(0) = screen.Links().ownApplication;
}
void OwnStartTopic(ScreenGen& screen, const Command&) {
    screen.runtime().state().Mem(0) = screen.Links().startTopic;
}

void SetRemoteTitle(ScreenGen& screen, const Command& command) {
    QString title = command.argument.trimmed();
    if (title.isEmpty()) {
        const auto answer = screen.platform().InputBox(QStringLiteral("Enter the title of the program to interdict."),
                                                       QStringLiteral("Program Title"), QString());
        if (!answer) return;
        title = answer->trimmed();
    }
    if (title.size() >= 2) screen.Links().remoteTitle = title;
}

// The program the first word names: an existing file (relative to the program folder), or a
// program on the search path.
QString FindProgram(Runtime& runtime, const QString& word) {
    const QFileInfo file(QDir(runtime.ProgramFolder()).filePath(word));
    if (file.isFile()) return file.absoluteFilePath();
    if (word.contains(QLatin1Char('/'))) return {};
    return QStandardPaths::findExecutable(word);
}

void StartRemote(ScreenGen& screen, const Command& command) {
    Guarded(screen, [&screen, &command](LinkState& link) {
        QStringList words = QProcess::splitCommand(command.argument.trimmed());
        if (words.isEmpty()) return;
        const QString word = words.takeFirst();
        const QString program = FindProgram(screen.runtime(), word);
        if (program.isEmpty()) {
            link.Message(word + QStringLiteral(" doesn't exist, aborting."), QStringLiteral("No File"));
            return;
        }
        const qint64 id = screen.platform().StartProgramWithId(program, words, WindowMode::Normal,
                                                               screen.runtime().ProgramFolder());
        if (id <= 0) throw screen::LinkError{75, program + QStringLiteral(" could not start")};
        link.remoteId = id;
        link.remoteTitle = QString::number(id);
        link.running = true;
        link.startCommand = command.argument;
    });
}

void TypeIntoRemote(ScreenGen& screen, const Command& command) {
    if (screen.Window() && screen.Window()->isMinimized()) return;
    LinkState& link = screen.Links();
    while (!screen.platform().ActivateAndType(link.remoteTitle, command.argument)) {
        const auto answer = screen.platform().InputBox(
            QStringLiteral("The titlebar has changed. Enter the new title of the process. "),
            QStringLiteral("Titlebar ReName"), QString());
        if (!answer || answer->isEmpty()) return;
        link.remoteTitle = *answer;
    }
}

void EndRemote(ScreenGen& screen, const Command&) {
    LinkState& link = screen.Links();
    if (link.running && link.remoteId > 0) {
        // Only the program remotex= started, by its id: a window title may belong to anything.
        screen.platform().EndProcessTree(link.remoteId);
        link.running = false;
        link.remoteId = 0;
        link.remoteTitle.clear();
    } else if (link.remoteTitle.size() >= 2) {
        screen.platform().EndWindowProgram(link.remoteTitle);
    }
}

constexpr ScreenCommandEntry kLinkCommands[] = {
    {"linkser=", SetServer},
    {"linkcli=", SetClient},
    {"linkserset=", SetServerUp},
    {"linkcliset=", SetClientUp},
    {"linkremote=", SetRemote},
    {"linktimer=", SetTimer},
    {"linksetup=", SetUp},
    {"linksend=", Send},
    {"linkrun=", RunReceived},
    {"linktopic=", ChangeTopic},
    {"linkcliname=", PartnerName},
    {"linkclilink=", PartnerTopic},
    {"linksername=", OwnName},
    {"linkserlink=", OwnStartTopic},
    {"remotetitle=", SetRemoteTitle},
    {"remotex=", StartRemote},
    {"remotea=", TypeIntoRemote},
    {"remotek=", EndRemote},
};

}  // namespace

std::span<const ScreenCommandEntry> LinkCommands() {
    return kLinkCommands;
}

screen::LinkState& ScreenGen::Links() {
    if (!links_) links_ = new screen::LinkState(*this);
    return *links_;
}

}  // namespace kov
