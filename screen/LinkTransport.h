#pragma once
// The transport under process links: local sockets in a folder only this user may enter, one per
// client address (named by a digest, so any topic text is a safe name) and one rendezvous where
// clients announce themselves to the server. Every message is one frame: a 4-byte big-endian length,
// a type byte and the payload.

#include <QByteArray>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace kov::screen::link {

// Frame types.
constexpr char kHello = 'H';         // server -> client: the token the client announced
constexpr char kPoke = 'P';          // server -> client: item text, UTF-8
constexpr char kAnnouncement = 'A';  // client -> rendezvous: token, then the announcement text
constexpr int kTokenSize = 32;       // hex digits

// Largest frames taken: a poke, and anything before a connection has shown its token.
constexpr qint64 kPokeLimit = 64LL * 1024 * 1024;
constexpr qint64 kStrangerLimit = 64 * 1024;

// The per-user socket folder (made 0700 when missing), empty when no safe one can be had.
QString SocketFolder();
// The socket of a client address, and the rendezvous; empty without a folder.
QString SocketPath(const QString& address);
QString RendezvousPath();
// A fresh random token.
QByteArray NewToken();

// The peer runs as this user (the folder keeps others out; this says so for each connection).
bool SameUser(const QLocalSocket& socket);

QByteArray Frame(char type, const QByteArray& payload);
// Takes one whole frame off the front of buffer. Returns false while incomplete; sets *bad when the
// frame is longer than limit (the connection should be dropped).
bool TakeFrame(QByteArray& buffer, qint64 limit, char* type, QByteArray* payload, bool* bad);

enum class ListenResult { Listening, Taken, Failed };
// Listens at path: a socket file nobody answers on is removed first; one that answers is Taken.
ListenResult Listen(QLocalServer& server, const QString& path);

}  // namespace kov::screen::link
