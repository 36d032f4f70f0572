#pragma once
// modLink: links between two running screens, one (the server) sending command strings that the
// other (the client) runs, and the remote commands that start, drive and end another program.
// The client listens under its address and announces itself at the rendezvous; the server takes
// the announcement (or one it finds on the clipboard) on its link timer's ticks, connects on
// linksetup= and pokes on linksend=. A client runs only what a server that took its announcement
// sends, and never touches the clipboard.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "core/link/LinkFrames.h"
#include "screen/ScreenCommands.h"

class QLocalServer;
class QLocalSocket;

namespace kov {

class ScreenGen;

namespace screen {

class LinkState : public QObject {
public:
    enum class Role { Neither, Server, Client };

    explicit LinkState(ScreenGen& screen);
    ~LinkState() override;

    Role role = Role::Neither;
    bool remote = false;  // sending is allowed only while on
    QString ownApplication;
    QString ownTopic;    // the screen's topic
    QString startTopic;  // the screen's topic at start
    QString partnerApplication;
    QString partnerTopic;
    QString received;  // the item text last received
    QString remoteTitle;
    qint64 remoteId = 0;
    bool running = false;
    QString startCommand;

    QString OwnAddress() const { return ownApplication + QLatin1Char('|') + ownTopic; }
    QString PartnerAddress() const { return partnerApplication + QLatin1Char('|') + partnerTopic; }

    // The argument of a zmsgbox= box; tests see the messages here instead.
    std::function<void(const QString&)> showMessage;
    // Shows text with the title through showMessage, with the link messages' timing and place.
    void Message(const QString& text, const QString& title);

    // Roles: the server listens at the rendezvous, the client under its address.
    void BecomeServer();
    void BecomeClient();
    // The client's address changed: listen under the new one.
    void Relisten();
    // linksetup=: connects to the partner; false (after its message) when it cannot.
    bool ConnectToPartner();
    // linksend=: pokes the text to the partner.
    void Poke(const QString& text);
    // linkrun=: every line of the link box runs as a command string, in order.
    void RunLinkText();
    // One tick of the link timer.
    void Tick();
    // "Connect error": number, line break, description.
    void ShowError(int number, const QString& description);

private:
    void AcceptLinkConnection();
    void ReadPeer(QLocalSocket* socket);
    // The peer's whole frames into pokes_; false when the peer is not (or no longer) known.
    bool TakePeerFrames(QLocalSocket* socket);
    void AcceptAnnouncement();
    void Announce();
    void TakeAnnouncement(const QString& address, const QByteArray& token);
    void Drain();

    ScreenGen& screen_;
    QLocalServer* listener_ = nullptr;    // client: its address
    QString listeningAt_;
    QLocalServer* rendezvous_ = nullptr;  // server: announcements
    QPointer<QLocalSocket> announcer_;    // client: this tick's announcement
    QPointer<QLocalSocket> partner_;      // server: the client it pokes
    QHash<QLocalSocket*, linkframes::PeerReader> peers_;  // client: connections from servers
    QByteArray token_;                    // client: announced; server: taken with the address
    QString pendingAddress_;              // server: announced since the last tick
    QByteArray pendingToken_;
    bool hasPending_ = false;
    QString clipboardSeen_;
    QStringList pokes_;  // client: received, not yet run
    bool draining_ = false;
};

}  // namespace screen

// The link and remote commands: every word beginning "link" or "remote".
std::span<const ScreenCommandEntry> LinkCommands();

}  // namespace kov
