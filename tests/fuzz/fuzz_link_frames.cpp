// Any bytes as what a local peer sends on a link: taken in pieces by a client's reader (whose token
// the bytes may or may not show), and as an announcement at the rendezvous. What stays buffered never
// exceeds one frame, and a frame written reads back the same.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "core/link/LinkFrames.h"

using namespace kov::linkframes;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

const QByteArray kToken(kTokenSize, 'a');

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte sets the piece size, as a socket may hand the bytes over in any pieces.
    const qsizetype piece = size > 0 ? 1 + data[0] % 64 : 1;
    PeerReader reader;
    QStringList pokes;
    for (qsizetype at = 1; at < bytes.size(); at += piece) {
        const bool kept = reader.Take(bytes.mid(at, piece), kToken, &pokes);
        Require(reader.buffer.size() <= 5 + (reader.linked ? kPokeLimit : kStrangerLimit) + piece);
        if (!kept) break;
    }
    Require(reader.linked || pokes.isEmpty());

    QByteArray buffer;
    for (qsizetype at = 1; at < bytes.size(); at += piece) {
        buffer.append(bytes.mid(at, piece));
        QByteArray token;
        QString text;
        const AnnouncementRead read = ReadAnnouncement(buffer, &token, &text);
        if (read == AnnouncementRead::More) continue;
        if (read == AnnouncementRead::Announced) {
            Require(token.size() == kTokenSize);
            const QString address = AnnouncedAddress(text);
            Require(address.isEmpty() || address.contains(QLatin1Char('|')));
        }
        break;
    }

    const QByteArray payload = bytes.left(1024);
    QByteArray frame = Frame(kPoke, payload);
    char type = 0;
    QByteArray back;
    bool bad = false;
    Require(TakeFrame(frame, kStrangerLimit, &type, &back, &bad) && type == kPoke && back == payload && frame.isEmpty());
    return 0;
}
