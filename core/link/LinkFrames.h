#pragma once
// What the sockets of process links carry, apart from the sockets: every message is one frame (a
// 4-byte big-endian length, a type byte and the payload), and the reading of a peer's frames. Kept
// free of sockets and widgets so that any bytes a local peer may send can be tried on it alone.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kov::linkframes {

// Frame types.
constexpr char kHello = 'H';         // server -> client: the token the client announced
constexpr char kPoke = 'P';          // server -> client: item text, UTF-8
constexpr char kAnnouncement = 'A';  // client -> rendezvous: token, then the announcement text
constexpr int kTokenSize = 32;       // hex digits

// Largest frames taken: a poke, and anything before a connection has shown its token.
constexpr qint64 kPokeLimit = 64LL * 1024 * 1024;
constexpr qint64 kStrangerLimit = 64 * 1024;

QByteArray Frame(char type, const QByteArray& payload);
// Takes one whole frame off the front of buffer. Returns false while incomplete; sets *bad when the
// frame is longer than limit (the connection should be dropped).
bool TakeFrame(QByteArray& buffer, qint64 limit, char* type, QByteArray* payload, bool* bad);

// A server's connection as its client reads it: the first frame must show the token the client
// announced, every poke after it is an item text.
struct PeerReader {
    QByteArray buffer;
    bool linked = false;  // showed the token

    // Takes the bytes that came; the pokes found are appended to pokes. False when the connection
    // must be dropped (a wrong first frame, a frame over the limit).
    bool Take(const QByteArray& bytes, const QByteArray& token, QStringList* pokes);
};

enum class AnnouncementRead {
    More,       // the frame is not whole yet
    Announced,  // *token and *text are set; the connection is done
    Refused,    // the connection is done with nothing taken
};
// A connection to the rendezvous: one announcement frame, the token and then the text.
AnnouncementRead ReadAnnouncement(QByteArray& buffer, QByteArray* token, QString* text);

// The partner address ("application|topic") an announcement text holds after its "KOVCLIENT|" mark
// (any letter case), or "" when there is none.
QString AnnouncedAddress(const QString& text);

}  // namespace kov::linkframes
