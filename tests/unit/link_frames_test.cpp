// The frames of process links and their reading, apart from the sockets.
#include <gtest/gtest.h>

#include "core/link/LinkFrames.h"

namespace kov::test {
namespace {

using namespace kov::linkframes;

TEST(LinkFrames, AClientTakesPokesOnlyAfterItsToken) {
    const QByteArray token(kTokenSize, 'b');
    const QByteArray stream = Frame(kHello, token) + Frame(kPoke, "msgbox=1") + Frame('X', "ignored") +
                              Frame(kPoke, "caf\xC3\xA9");
    // Byte by byte, as a socket may hand them over.
    PeerReader reader;
    QStringList pokes;
    for (const char c : stream) ASSERT_TRUE(reader.Take(QByteArray(1, c), token, &pokes));
    EXPECT_TRUE(reader.linked);
    EXPECT_EQ(pokes, QStringList({QStringLiteral("msgbox=1"), QStringLiteral("caf\u00e9")}));
    EXPECT_TRUE(reader.buffer.isEmpty());

    // A wrong first frame, an empty frame, one over the limit: the connection goes, nothing is taken.
    for (const QByteArray& bad : {Frame(kPoke, "x"), Frame(kHello, QByteArray(kTokenSize, 'c')),
                                  QByteArray("\0\0\0\0", 4), QByteArray("\x7F\0\0\0H", 5)}) {
        PeerReader stranger;
        QStringList none;
        EXPECT_FALSE(stranger.Take(bad + Frame(kPoke, "y"), token, &none));
        EXPECT_TRUE(none.isEmpty());
    }
}

TEST(LinkFrames, AnnouncementsAndTheAddressTheyName) {
    const QByteArray token(kTokenSize, 'd');
    QByteArray buffer = Frame(kAnnouncement, token + "KOVCLIENT|kov|orders");
    const QByteArray whole = buffer;
    buffer.chop(3);
    QByteArray taken;
    QString text;
    EXPECT_EQ(ReadAnnouncement(buffer, &taken, &text), AnnouncementRead::More);
    buffer += whole.right(3);
    EXPECT_EQ(ReadAnnouncement(buffer, &taken, &text), AnnouncementRead::Announced);
    EXPECT_EQ(taken, token);
    EXPECT_EQ(AnnouncedAddress(text), QStringLiteral("kov|orders"));
    QByteArray huge("\0\2\0\0A", 5);  // 128 KB announced
    EXPECT_EQ(ReadAnnouncement(huge, &taken, &text), AnnouncementRead::Refused);

    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"KOVCLIENT|kov|orders", "kov|orders"},
        {"note: kovclient|Kov|Orders", "Kov|Orders"},
        {"KOVCLIENT|no topic", ""},
        {"nothing", ""},
        // Letters whose capitals are longer ("\u00df" gives "SS") do not shift the address.
        {"Stra\xC3\x9F" "e KOVCLIENT|kov|orders", "kov|orders"},
        {"\xEF\xAC\x80\xEF\xAC\x80 KOVCLIENT|kov|t", "kov|t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnnouncedAddress(QString::fromUtf8(c.text)), QString::fromUtf8(c.address)) << c.text;
}

}  // namespace
}  // namespace kov::test
