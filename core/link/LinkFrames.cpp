/*
 * Builds and parses length-prefixed frames. Frame writes one, TakeFrame cuts one whole frame off a
 * receive buffer, and PeerReader and ReadAnnouncement apply it to a server connection and to a
 * rendezvous connection with a small size limit until the peer has shown its token.
 */
#include "core/link/LinkFrames.h"

#include <QtEndian>

namespace kov::linkframes {

namespace {

const QLatin1String kAnnouncementMark("KOVCLIENT|");

}  // namespace

QByteArray Frame(char type, const QByteArray& payload) {
    QByteArray frame(4, Qt::Uninitialized);
    // The length counts the type byte too: Frame('P', "ab") is 00 00 00 03 'P' 'a' 'b'.
    qToBigEndian(quint32(payload.size() + 1), frame.data());
    frame.append(type);
    frame.append(payload);
    return frame;
}

bool TakeFrame(QByteArray& buffer, qint64 limit, char* type, QByteArray* payload, bool* bad) {
    *bad = false;
    if (buffer.size() < 4) return false;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    // A zero length leaves no room for the type byte; the limit is checked from the header alone,
    // so an oversized frame is refused before its bytes are waited for.
    if (size == 0 || qint64(size) > limit + 1) {
        *bad = true;
        return false;
    }
    if (buffer.size() < 4 + qint64(size)) return false;
    *type = buffer.at(4);
    *payload = buffer.mid(5, size - 1);
    buffer.remove(0, 4 + size);
    return true;
}

bool PeerReader::Take(const QByteArray& bytes, const QByteArray& token, QStringList* pokes) {
    buffer.append(bytes);
    char type = 0;
    QByteArray payload;
    bool bad = false;
    // The limit is chosen per frame, so the frame right after the hello may already be a large
    // poke; frame types other than poke after the link are dropped.
    while (TakeFrame(buffer, linked ? kPokeLimit : kStrangerLimit, &type, &payload, &bad)) {
        if (!linked) {
            if (type != kHello || token.isEmpty() || payload != token) return false;
            linked = true;
        } else if (type == kPoke) {
            *pokes << QString::fromUtf8(payload);
        }
    }
    return !bad;
}

AnnouncementRead ReadAnnouncement(QByteArray& buffer, QByteArray* token, QString* text) {
    char type = 0;
    QByteArray payload;
    bool bad = false;
    if (TakeFrame(buffer, kStrangerLimit, &type, &payload, &bad) && type == kAnnouncement &&
        payload.size() > kTokenSize) {
        *token = payload.left(kTokenSize);
        *text = QString::fromUtf8(payload.mid(kTokenSize));
        return AnnouncementRead::Announced;
    }
    // More only while no oversized length was seen and the buffer is still under kStrangerLimit;
    // otherwise the connection is refused.
    if (!bad && buffer.size() < kStrangerLimit) return AnnouncementRead::More;
    return AnnouncementRead::Refused;
}

QString AnnouncedAddress(const QString& text) {
    // Compared letter by letter: an upper-cased copy may be longer than the text ("ß" gives "SS").
    const qsizetype mark = text.indexOf(kAnnouncementMark, 0, Qt::CaseInsensitive);
    if (mark < 0) return {};
    const QString address = text.mid(mark + kAnnouncementMark.size());
    // The text after the mark must itself hold a "|": "x kovclient|App|Topic" gives "App|Topic",
    // "kovclient|App" gives "".
    return address.contains(QLatin1Char('|')) ? address : QString();
}

}  // namespace kov::linkframes
